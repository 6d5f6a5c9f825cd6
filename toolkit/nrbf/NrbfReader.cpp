#include "toolkit/nrbf/NrbfReader.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/nrbf/NrbfRecordType.hpp"
#include "toolkit/nrbf/NrbfUtf8.hpp"

namespace toolkit {
namespace {

// Thrown inside the parser only; read() turns it into a failed result.
struct Fault {
    std::string message;
};

// What a slot's declared type lets a linked node be.
enum class Expect : uint8_t { Any, String, NotString, Array };

Expect expectFor(NrbfBinaryType kind) {
    switch (kind) {
        case NrbfBinaryType::String: return Expect::String;
        case NrbfBinaryType::SystemClass:
        case NrbfBinaryType::Class: return Expect::NotString;
        case NrbfBinaryType::ObjectArray:
        case NrbfBinaryType::StringArray:
        case NrbfBinaryType::PrimitiveArray: return Expect::Array;
        default: return Expect::Any;
    }
}

bool meets(Expect e, NrbfNodeKind kind) {
    switch (e) {
        case Expect::Any: return true;
        case Expect::String: return kind == NrbfNodeKind::String;
        case Expect::NotString: return kind != NrbfNodeKind::String;
        case Expect::Array: return kind == NrbfNodeKind::Array;
    }
    return false;
}

std::string_view stripArraySuffix(std::string_view name) {
    while (name.size() >= 2 && name.substr(name.size() - 2) == "[]") name.remove_suffix(2);
    return name;
}

// Stream ids to nodes. The platform numbers objects from 1 up (value types negated), so ids are
// dense and small: those within the stream's size index flat vectors, any other goes to a map.
class IdTable {
public:
    explicit IdTable(size_t bound) : bound_(bound) {}

    bool insert(int32_t id, NrbfNodeId node) {
        const uint64_t mag = id < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(id)) : static_cast<uint64_t>(id);
        if (mag > bound_) return far_.emplace(id, node).second;
        auto& v = id < 0 ? neg_ : pos_;
        if (mag >= v.size()) v.resize(std::min<uint64_t>(std::max<uint64_t>(mag + 1, v.size() * 2), bound_ + 1), kNrbfNoNode);
        if (v[mag] != kNrbfNoNode) return false;
        v[mag] = node;
        return true;
    }

    NrbfNodeId find(int32_t id) const {
        const uint64_t mag = id < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(id)) : static_cast<uint64_t>(id);
        if (mag > bound_) {
            auto it = far_.find(id);
            return it == far_.end() ? kNrbfNoNode : it->second;
        }
        const auto& v = id < 0 ? neg_ : pos_;
        return mag < v.size() ? v[mag] : kNrbfNoNode;
    }

private:
    uint64_t bound_;
    std::vector<NrbfNodeId> pos_;
    std::vector<NrbfNodeId> neg_;
    std::unordered_map<int32_t, NrbfNodeId> far_;
};

class Parser {
public:
    Parser(std::span<const uint8_t> bytes, const NrbfSchema& schema)
        : data_(bytes.data()), size_(bytes.size()), schema_(schema), ids_(bytes.size()) {}

    NrbfGraph run() {
        // Records of value types take about 12 bytes; reserve for that, not for the worst case.
        const size_t guess = std::min<size_t>(size_ / 8, 1 << 16);
        graph_.reserveNodes(guess);
        streamIds_.reserve(guess);
        header();
        while (true) {
            if (!frames_.empty()) {
                slot();
                continue;
            }
            if (topLevel()) break;
        }
        if (pos_ != size_) {
            const size_t extra = size_ - pos_;
            fail(pos_, std::to_string(extra) + (extra == 1 ? " byte" : " bytes") + " after the end record");
        }
        for (auto& layout : layouts_) graph_.addClassUnshared(std::move(layout));
        resolve();
        checkShape();
        return std::move(graph_);
    }

private:
    struct Frame {
        NrbfNodeId node;
        uint32_t next;
        uint32_t count;
        uint32_t layout;           // objects: index into layouts_
        bool isArray;
        NrbfBinaryType elementKind;  // arrays
    };

    struct Pending {
        NrbfNodeId node;
        uint32_t slot;
        int32_t target;
        Expect expect;
        size_t offset;
    };

    [[noreturn]] static void fail(size_t offset, std::string message) {
        throw Fault{"at byte " + std::to_string(offset) + ": " + std::move(message)};
    }
    // Faults of the whole graph, found after the last record.
    [[noreturn]] static void failGraph(std::string message) { throw Fault{std::move(message)}; }

    size_t left() const { return size_ - pos_; }

    void need(size_t n, const char* what) const {
        if (n > left()) fail(pos_, std::string("stream cut short in ") + what);
    }

    uint8_t u8(const char* what) {
        need(1, what);
        return data_[pos_++];
    }

    uint64_t le(int width, const char* what) {
        need(static_cast<size_t>(width), what);
        uint64_t v = 0;
        for (int i = 0; i < width; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
        pos_ += static_cast<size_t>(width);
        return v;
    }

    int32_t i32(const char* what) { return static_cast<int32_t>(static_cast<uint32_t>(le(4, what))); }

    // A count or length: non-negative.
    uint32_t count(const char* what) {
        const size_t at = pos_;
        const int32_t n = i32(what);
        if (n < 0) fail(at, std::string("negative ") + what + " " + std::to_string(n));
        return static_cast<uint32_t>(n);
    }

    std::string text(const char* what) {
        const size_t at = pos_;
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t b = u8(what);
            if (shift == 28 && (b & 0xF8) != 0) fail(at, std::string("length of ") + what + " is out of range");
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        if (length > left())
            fail(at, std::string(what) + " of " + std::to_string(length) + " bytes with only " +
                         std::to_string(left()) + " left");
        std::string s(reinterpret_cast<const char*>(data_ + pos_), length);
        if (!NrbfUtf8::valid(s)) fail(pos_, std::string(what) + " is not valid UTF-8");
        pos_ += length;
        return s;
    }

    uint64_t raw(NrbfPrimitive type) {
        const size_t at = pos_;
        switch (type) {
            case NrbfPrimitive::Boolean: {
                const uint8_t b = u8("a Boolean");
                if (b > 1) fail(at, "Boolean byte " + std::to_string(b));
                return b;
            }
            case NrbfPrimitive::Char: {
                char32_t cp = 0;
                const size_t n = NrbfUtf8::decode(data_ + pos_, left(), cp);
                if (n == 0) fail(at, "Char is not valid UTF-8");
                pos_ += n;
                return cp;
            }
            case NrbfPrimitive::Decimal: fail(at, "Decimal values are not supported");
            default: break;
        }
        const int width = nrbfPrimitiveWidth(type);
        if (width == 0) fail(at, "primitive type " + std::to_string(static_cast<int>(type)) + " has no raw form");
        return le(width, "a primitive value");
    }

    NrbfPrimitive primitiveCode(const char* what) {
        const size_t at = pos_;
        const uint8_t code = u8(what);
        if (!nrbfIsRawPrimitive(code)) fail(at, "invalid primitive type " + std::to_string(code));
        if (code == static_cast<uint8_t>(NrbfPrimitive::Decimal)) fail(at, "Decimal values are not supported");
        return static_cast<NrbfPrimitive>(code);
    }

    const std::string& libraryName(int32_t id, size_t at) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) fail(at, "unknown library id " + std::to_string(id));
        return it->second;
    }

    void header() {
        const size_t at = pos_;
        if (u8("the header") != static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader))
            fail(at, "not a serialization stream: no header record");
        rootId_ = i32("the header");
        i32("the header");  // header id: nothing to check
        const int32_t major = i32("the header");
        const int32_t minor = i32("the header");
        if (major != 1 || minor != 0)
            fail(at, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        if (rootId_ == 0) fail(at, "root id 0");
    }

    void library() {
        const size_t at = pos_;
        const int32_t id = i32("a library record");
        std::string name = text("a library name");
        if (name.empty()) fail(at, "library with an empty name");
        if (!libraries_.emplace(id, std::move(name)).second) fail(at, "library id " + std::to_string(id) + " appears twice");
    }

    void registerId(int32_t id, NrbfNodeId node, size_t at) {
        if (id == 0) fail(at, "object id 0");
        if (!ids_.insert(id, node)) fail(at, "object id " + std::to_string(id) + " appears twice");
        streamIds_.push_back(id);  // nodes are registered in the order they are made
    }

    void spend(size_t values, size_t at) {
        if (graph_.nodeCount() >= schema_.nodeLimit()) fail(at, "more objects than the schema allows");
        if (values > schema_.valueLimit() - valuesUsed_) fail(at, "more values than the schema allows");
        // Every value takes a byte of the stream, but for runs of nulls (up to 255 in two bytes):
        // a short stream cannot make room for millions of values before any is read.
        const size_t cap = size_ > (SIZE_MAX - kSlack) / kValuesPerByte ? SIZE_MAX : size_ * kValuesPerByte + kSlack;
        if (values > cap - valuesUsed_)
            fail(at, "more values than a stream of " + std::to_string(size_) + " bytes can hold");
        valuesUsed_ += values;
    }

    NrbfMemberType typeInfo(NrbfBinaryType kind) {
        NrbfMemberType t;
        t.kind = kind;
        switch (kind) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray: t.primitive = primitiveCode("a member type"); break;
            case NrbfBinaryType::SystemClass: t.className = text("a class name"); break;
            case NrbfBinaryType::Class: {
                t.className = text("a class name");
                const size_t at = pos_;
                t.library = libraryName(i32("a member type"), at);
                break;
            }
            default: break;
        }
        return t;
    }

    NrbfBinaryType binaryType(const char* what) {
        const size_t at = pos_;
        const uint8_t b = u8(what);
        if (b > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) fail(at, "invalid member type " + std::to_string(b));
        return static_cast<NrbfBinaryType>(b);
    }

    // Class records: returns the new object's node; its slots are filled later through a frame.
    NrbfNodeId classRecord(NrbfRecordType rt, size_t at) {
        const int32_t id = i32("a class record");
        uint32_t layoutIndex = 0;
        if (rt == NrbfRecordType::ClassWithId) {
            const size_t metaAt = pos_;
            const int32_t meta = i32("a class record");
            auto it = metaLayouts_.find(meta);
            if (it == metaLayouts_.end()) fail(metaAt, "class record refers to unknown class id " + std::to_string(meta));
            layoutIndex = it->second;
        } else {
            NrbfClassLayout layout;
            layout.name = text("a class name");
            const size_t countAt = pos_;
            const uint32_t members = count("member count");
            // Each member needs at least a name byte and a type byte.
            if (members > left() / 2)
                fail(countAt, std::to_string(members) + " members with only " + std::to_string(left()) + " bytes left");
            std::vector<std::string> names;
            names.reserve(members);
            for (uint32_t i = 0; i < members; ++i) names.push_back(text("a member name"));
            need(members, "member types");
            std::vector<NrbfBinaryType> kinds(members);
            for (uint32_t i = 0; i < members; ++i) kinds[i] = binaryType("member types");
            layout.members.reserve(members);
            for (uint32_t i = 0; i < members; ++i)
                layout.members.push_back(NrbfClassLayout::Member{std::move(names[i]), typeInfo(kinds[i])});
            if (rt == NrbfRecordType::ClassWithMembersAndTypes) {
                const size_t libAt = pos_;
                layout.library = libraryName(i32("a class record"), libAt);
            }
            if (!schema_.allows(layout.name, layout.library))
                fail(at, "class '" + layout.name + "'" +
                             (layout.library.empty() ? std::string() : " of library '" + layout.library + "'") +
                             " is not allowed here");
            size_t minimum = 0;
            for (const auto& m : layout.members) {
                const int w = m.type.kind == NrbfBinaryType::Primitive ? nrbfPrimitiveWidth(m.type.primitive) : 1;
                minimum += w > 0 ? static_cast<size_t>(w) : 1;
            }
            layoutIndex = static_cast<uint32_t>(layouts_.size());
            layouts_.push_back(std::move(layout));
            layoutMinimum_.push_back(minimum);
            metaLayouts_.emplace(id, layoutIndex);
        }
        const NrbfClassLayout& layout = layouts_[layoutIndex];
        const auto members = static_cast<uint32_t>(layout.members.size());
        if (layoutMinimum_[layoutIndex] > left())
            fail(at, "object of class '" + layout.name + "' needs more bytes than are left");
        spend(members, at);
        NrbfNode node;
        node.kind = NrbfNodeKind::Object;
        node.classIndex = layoutIndex;
        node.valueType = id < 0;
        node.values.resize(members);
        const NrbfNodeId n = graph_.addNode(std::move(node));
        registerId(id, n, at);
        if (members > 0) frames_.push_back(Frame{n, 0, members, layoutIndex, false, NrbfBinaryType::Object});
        return n;
    }

    NrbfNodeId stringRecord(size_t at) {
        const int32_t id = i32("a string record");
        std::string s = text("a string");
        spend(0, at);
        const NrbfNodeId n = graph_.addString(std::move(s));
        registerId(id, n, at);
        return n;
    }

    NrbfNodeId primitiveArray(int32_t id, uint32_t length, NrbfPrimitive type, size_t at) {
        const int w = nrbfPrimitiveWidth(type);
        const size_t minimum = w > 0 ? static_cast<size_t>(w) : 1;
        if (length > left() / minimum)
            fail(at, "array of " + std::to_string(length) + " values with only " + std::to_string(left()) + " bytes left");
        spend(length, at);
        NrbfNode node;
        node.kind = NrbfNodeKind::Array;
        node.elementType = NrbfMemberType::ofPrimitive(type);
        node.values.reserve(length);
        for (uint32_t i = 0; i < length; ++i) node.values.push_back(NrbfValue::primitive(type, raw(type)));
        const NrbfNodeId n = graph_.addNode(std::move(node));
        registerId(id, n, at);
        return n;
    }

    NrbfNodeId slotArray(int32_t id, uint32_t length, NrbfMemberType elementType, size_t at) {
        spend(length, at);
        const NrbfBinaryType kind = elementType.kind;
        NrbfNode node;
        node.kind = NrbfNodeKind::Array;
        node.elementType = std::move(elementType);
        node.values.resize(length);
        const NrbfNodeId n = graph_.addNode(std::move(node));
        registerId(id, n, at);
        if (length > 0) frames_.push_back(Frame{n, 0, length, 0, true, kind});
        return n;
    }

    NrbfNodeId arrayRecord(NrbfRecordType rt, size_t at) {
        const int32_t id = i32("an array record");
        switch (rt) {
            case NrbfRecordType::ArraySinglePrimitive: {
                const uint32_t length = count("array length");
                return primitiveArray(id, length, primitiveCode("an array record"), at);
            }
            case NrbfRecordType::ArraySingleObject: return slotArray(id, count("array length"), NrbfMemberType::object(), at);
            case NrbfRecordType::ArraySingleString: return slotArray(id, count("array length"), NrbfMemberType::string(), at);
            default: break;
        }
        const size_t shapeAt = pos_;
        const uint8_t shape = u8("an array record");
        if (shape != static_cast<uint8_t>(NrbfArrayShape::Single) && shape != static_cast<uint8_t>(NrbfArrayShape::Jagged))
            fail(shapeAt, "array shape " + std::to_string(shape) + " is not supported");
        const size_t rankAt = pos_;
        const int32_t rank = i32("an array record");
        if (rank != 1) fail(rankAt, "array of rank " + std::to_string(rank) + " is not supported");
        const uint32_t length = count("array length");
        NrbfMemberType et = typeInfo(binaryType("an array record"));
        if (et.isClass() && !schema_.allows(stripArraySuffix(et.className), et.library))
            fail(at, "array of class '" + et.className + "' is not allowed here");
        if (et.kind == NrbfBinaryType::Primitive) return primitiveArray(id, length, et.primitive, at);
        return slotArray(id, length, std::move(et), at);
    }

    // One record at the top level; true at the end record.
    bool topLevel() {
        const size_t at = pos_;
        if (left() == 0) fail(at, "stream cut short: no end record");
        const auto rt = static_cast<NrbfRecordType>(u8("a record"));
        switch (rt) {
            case NrbfRecordType::MessageEnd: return true;
            case NrbfRecordType::BinaryLibrary: library(); return false;
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes: classRecord(rt, at); return false;
            case NrbfRecordType::BinaryObjectString: stringRecord(at); return false;
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString: arrayRecord(rt, at); return false;
            default: break;
        }
        fail(at, unexpected(rt, "at the top level"));
    }

    static std::string unexpected(NrbfRecordType rt, const char* where) {
        const auto code = static_cast<int>(rt);
        switch (rt) {
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers: return "class records without member types are not supported";
            case NrbfRecordType::MethodCall:
            case NrbfRecordType::MethodReturn: return "remoting records are not supported";
            default: break;
        }
        if (code > static_cast<int>(NrbfRecordType::ArraySingleString)) return "unknown record type " + std::to_string(code);
        return "record type " + std::to_string(code) + " is not allowed " + where;
    }

    void setSlot(NrbfNodeId owner, uint32_t slot, NrbfValue v) { graph_.node(owner).values[slot] = v; }

    // Fills the next slot of the innermost open object or array.
    void slot() {
        Frame& f = frames_.back();
        if (f.next == f.count) {
            frames_.pop_back();
            return;
        }
        const NrbfNodeId owner = f.node;
        const uint32_t index = f.next;
        const bool isArray = f.isArray;
        NrbfBinaryType kind = f.elementKind;
        NrbfPrimitive prim = NrbfPrimitive::Null;
        if (!isArray) {
            const NrbfMemberType& t = layouts_[f.layout].members[index].type;
            kind = t.kind;
            prim = t.primitive;
        }
        if (kind == NrbfBinaryType::Primitive) {
            setSlot(owner, index, NrbfValue::primitive(prim, raw(prim)));
            ++f.next;
            return;
        }
        const Expect expect = expectFor(kind);
        while (true) {
            const size_t at = pos_;
            const auto rt = static_cast<NrbfRecordType>(u8("a member value"));
            switch (rt) {
                case NrbfRecordType::BinaryLibrary: library(); continue;
                case NrbfRecordType::ObjectNull: ++f.next; return;
                case NrbfRecordType::ObjectNullMultiple256:
                case NrbfRecordType::ObjectNullMultiple: {
                    if (!isArray) fail(at, "a run of nulls outside an array");
                    const uint32_t nulls = rt == NrbfRecordType::ObjectNullMultiple256 ? u8("a null run") : count("null count");
                    if (nulls == 0 || nulls > f.count - f.next)
                        fail(at, "run of " + std::to_string(nulls) + " nulls for " + std::to_string(f.count - f.next) +
                                     " elements left");
                    f.next += nulls;
                    return;
                }
                case NrbfRecordType::MemberReference: {
                    const int32_t target = i32("a reference");
                    pending_.push_back(Pending{owner, index, target, expect, at});
                    ++f.next;
                    return;
                }
                case NrbfRecordType::MemberPrimitiveTyped: {
                    if (kind != NrbfBinaryType::Object) fail(at, "a typed primitive in a slot that is not of type Object");
                    const NrbfPrimitive type = primitiveCode("a typed primitive");
                    setSlot(owner, index, NrbfValue::primitive(type, raw(type)));
                    ++f.next;
                    return;
                }
                case NrbfRecordType::BinaryObjectString: {
                    if (!meets(expect, NrbfNodeKind::String)) fail(at, "a string where the member type allows none");
                    ++f.next;
                    const NrbfNodeId n = stringRecord(at);
                    setSlot(owner, index, NrbfValue::node(n));
                    return;
                }
                case NrbfRecordType::ClassWithId:
                case NrbfRecordType::SystemClassWithMembersAndTypes:
                case NrbfRecordType::ClassWithMembersAndTypes: {
                    if (!meets(expect, NrbfNodeKind::Object)) fail(at, "an object where the member type allows none");
                    ++f.next;  // f dangles once the nested record opens its own frame
                    const NrbfNodeId n = classRecord(rt, at);
                    setSlot(owner, index, NrbfValue::node(n));
                    return;
                }
                case NrbfRecordType::BinaryArray:
                case NrbfRecordType::ArraySinglePrimitive:
                case NrbfRecordType::ArraySingleObject:
                case NrbfRecordType::ArraySingleString: {
                    if (!meets(expect, NrbfNodeKind::Array)) fail(at, "an array where the member type allows none");
                    ++f.next;
                    const NrbfNodeId n = arrayRecord(rt, at);
                    setSlot(owner, index, NrbfValue::node(n));
                    return;
                }
                default: fail(at, unexpected(rt, "inside an object"));
            }
        }
    }

    void resolve() {
        for (const Pending& p : pending_) {
            const NrbfNodeId target = ids_.find(p.target);
            if (target == kNrbfNoNode) fail(p.offset, "reference to missing object id " + std::to_string(p.target));
            if (!meets(p.expect, graph_.node(target).kind))
                fail(p.offset, "reference to object id " + std::to_string(p.target) + " that does not fit the member type");
            setSlot(p.node, p.slot, NrbfValue::node(target));
        }
        const NrbfNodeId root = ids_.find(rootId_);
        if (root == kNrbfNoNode) failGraph("root object id " + std::to_string(rootId_) + " is missing");
        graph_.setRoot(root);
        const NrbfNode& r = graph_.node(root);
        if (r.kind != NrbfNodeKind::Object) failGraph("the root is not an object of a class");
        if (schema_.hasRoot()) {
            const NrbfClassLayout& c = graph_.classOf(r);
            if (c.name != schema_.rootName() || c.library != schema_.rootLibrary())
                failGraph("the root is of class '" + c.name + "', expected '" + schema_.rootName() + "'");
        }
    }

    std::string describe(NrbfNodeId n) const { return "object id " + std::to_string(streamIds_[n]); }

    // Every node reachable from the root, value types used once, and no cycle unless allowed.
    void checkShape() {
        const size_t n = graph_.nodeCount();
        std::vector<uint32_t> parents(n, 0);
        for (const NrbfNode& node : graph_.nodes())
            for (const NrbfValue& v : node.values)
                if (v.isNode()) ++parents[v.nodeId()];
        ++parents[graph_.root()];  // a value-type root cannot also sit in a member
        for (NrbfNodeId i = 0; i < n; ++i) {
            const NrbfNode& node = graph_.node(i);
            if (node.kind == NrbfNodeKind::Object && node.valueType && parents[i] > 1)
                failGraph(describe(i) + " is a value type used " + std::to_string(parents[i]) + " times");
        }
        // Iterative depth-first walk: 0 unseen, 1 on the current path, 2 done.
        std::vector<uint8_t> colour(n, 0);
        struct Step {
            NrbfNodeId node;
            size_t next;
        };
        std::vector<Step> path;
        path.push_back(Step{graph_.root(), 0});
        colour[graph_.root()] = 1;
        const bool cycles = schema_.cyclesAllowed();
        while (!path.empty()) {
            Step& s = path.back();
            const auto& values = graph_.node(s.node).values;
            if (s.next == values.size()) {
                colour[s.node] = 2;
                path.pop_back();
                continue;
            }
            const NrbfValue& v = values[s.next++];
            if (!v.isNode()) continue;
            const NrbfNodeId child = v.nodeId();
            if (colour[child] == 1 && !cycles) failGraph("reference cycle through " + describe(child));
            if (colour[child] != 0) continue;
            colour[child] = 1;
            path.push_back(Step{child, 0});
        }
        for (NrbfNodeId i = 0; i < n; ++i)
            if (colour[i] == 0) failGraph(describe(i) + " is not reachable from the root");
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    const NrbfSchema& schema_;
    NrbfGraph graph_;
    std::vector<NrbfClassLayout> layouts_;
    std::vector<size_t> layoutMinimum_;
    IdTable ids_;
    std::vector<int32_t> streamIds_;  // per node
    std::unordered_map<int32_t, std::string> libraries_;
    std::unordered_map<int32_t, uint32_t> metaLayouts_;
    std::vector<Pending> pending_;
    std::vector<Frame> frames_;
    size_t valuesUsed_ = 0;
    static constexpr size_t kValuesPerByte = 128;
    static constexpr size_t kSlack = 256;
    int32_t rootId_ = 0;
};

}  // namespace

NrbfResult<NrbfGraph> NrbfReader::read(std::span<const uint8_t> bytes, const NrbfSchema& schema) {
    try {
        Parser parser(bytes, schema);
        return NrbfResult<NrbfGraph>::success(parser.run());
    } catch (const Fault& f) {
        return NrbfResult<NrbfGraph>::failure(f.message);
    } catch (const std::bad_alloc&) {
        return NrbfResult<NrbfGraph>::failure("out of memory while reading the stream");
    } catch (const std::length_error&) {
        return NrbfResult<NrbfGraph>::failure("out of memory while reading the stream");
    }
}

}  // namespace toolkit
