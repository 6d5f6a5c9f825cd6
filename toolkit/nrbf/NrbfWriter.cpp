#include "toolkit/nrbf/NrbfWriter.hpp"

#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

#include "toolkit/nrbf/NrbfRecordType.hpp"
#include "toolkit/nrbf/NrbfUtf8.hpp"

namespace toolkit {
namespace {

bool endsWithBrackets(std::string_view name) { return name.size() >= 2 && name.substr(name.size() - 2) == "[]"; }

// Whether a node may stand in a slot of this declared type.
bool fits(const NrbfMemberType& declared, const NrbfNode& node) {
    switch (declared.kind) {
        case NrbfBinaryType::String: return node.kind == NrbfNodeKind::String;
        case NrbfBinaryType::Object: return true;
        case NrbfBinaryType::SystemClass:
        case NrbfBinaryType::Class: return node.kind != NrbfNodeKind::String;
        case NrbfBinaryType::ObjectArray:
        case NrbfBinaryType::StringArray:
        case NrbfBinaryType::PrimitiveArray: return node.kind == NrbfNodeKind::Array;
        case NrbfBinaryType::Primitive: return false;
    }
    return false;
}

class Emitter {
public:
    explicit Emitter(const NrbfGraph& graph)
        : g_(graph), ids_(graph.nodeCount(), 0), written_(graph.nodeCount(), 0), classMeta_(graph.classes().size(), 0) {
        out_.reserve(256 + graph.nodeCount() * 24);
    }

    bool run() {
        const NrbfNodeId root = g_.root();
        if (!g_.contains(root)) return fail("the graph has no root");
        const int32_t rootId = nextId_++;
        ids_[root] = rootId;
        u8(static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader));
        i32(rootId);
        i32(-1);
        i32(1);
        i32(0);
        queue_.push_back(root);
        for (size_t head = 0; head < queue_.size(); ++head) {
            const NrbfNodeId n = queue_[head];
            if (!begin(n) || !drain()) return false;
        }
        u8(static_cast<uint8_t>(NrbfRecordType::MessageEnd));
        return error_.empty();  // a library name may have failed without stopping the walk
    }

    std::vector<uint8_t> take() { return std::move(out_); }
    const std::string& error() const { return error_; }

private:
    struct Frame {
        NrbfNodeId node;
        size_t next;
        uint32_t nullRun;
    };

    bool fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    void u8(uint8_t v) { out_.push_back(v); }
    void le(uint64_t v, int width) {
        for (int i = 0; i < width; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void i32(int32_t v) { le(static_cast<uint32_t>(v), 4); }

    bool text(std::string_view s) {
        if (s.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return fail("string too long");
        if (!NrbfUtf8::valid(s)) return fail("string is not valid UTF-8");
        auto n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) {
            u8(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        u8(static_cast<uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.end());
        return true;
    }

    bool primitive(NrbfPrimitive type, uint64_t bits) {
        switch (type) {
            case NrbfPrimitive::Boolean: u8(bits != 0 ? 1 : 0); return true;
            case NrbfPrimitive::Char: {
                std::string s;
                if (bits > 0x10FFFF || !NrbfUtf8::append(s, static_cast<char32_t>(bits)))
                    return fail("Char value is not a Unicode scalar value");
                out_.insert(out_.end(), s.begin(), s.end());
                return true;
            }
            case NrbfPrimitive::Decimal: return fail("Decimal values are not supported");
            default: break;
        }
        const int width = nrbfPrimitiveWidth(type);
        if (width == 0) return fail("primitive type " + std::to_string(static_cast<int>(type)) + " has no raw form");
        le(bits, width);
        return true;
    }

    int32_t library(const std::string& name) {
        auto it = libs_.find(name);
        if (it != libs_.end()) return it->second;
        const int32_t id = nextId_++;
        libs_.emplace(name, id);
        u8(static_cast<uint8_t>(NrbfRecordType::BinaryLibrary));
        i32(id);
        text(name);
        return id;
    }

    bool announceLibrary(const NrbfMemberType& t) {
        if (t.kind != NrbfBinaryType::Class) return true;
        if (t.library.empty()) return fail("class type '" + t.className + "' has no library");
        library(t.library);
        return true;
    }

    bool typeInfo(const NrbfMemberType& t) {
        switch (t.kind) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                if (!nrbfIsRawPrimitive(static_cast<uint8_t>(t.primitive)))
                    return fail("declared primitive type " + std::to_string(static_cast<int>(t.primitive)) + " is not valid");
                u8(static_cast<uint8_t>(t.primitive));
                return true;
            case NrbfBinaryType::SystemClass: return text(t.className);
            case NrbfBinaryType::Class:
                if (!announceLibrary(t) || !text(t.className)) return false;
                i32(library(t.library));
                return true;
            default: return true;
        }
    }

    // Writes the record that opens node n (its id already assigned) and queues its slots.
    bool begin(NrbfNodeId n) {
        const NrbfNode& node = g_.node(n);
        const int32_t id = ids_[n];
        written_[n] = 1;
        switch (node.kind) {
            case NrbfNodeKind::String:
                u8(static_cast<uint8_t>(NrbfRecordType::BinaryObjectString));
                i32(id);
                return text(node.text);
            case NrbfNodeKind::Object: return beginObject(n, node, id);
            case NrbfNodeKind::Array: return beginArray(n, node, id);
        }
        return fail("unknown node kind");
    }

    bool beginObject(NrbfNodeId n, const NrbfNode& node, int32_t id) {
        if (node.classIndex >= g_.classes().size()) return fail("object " + std::to_string(n) + " has no class");
        const NrbfClassLayout& layout = g_.classes()[node.classIndex];
        if (node.values.size() != layout.members.size())
            return fail("object of class '" + layout.name + "' has " + std::to_string(node.values.size()) +
                        " values for " + std::to_string(layout.members.size()) + " members");
        int32_t& meta = classMeta_[node.classIndex];
        if (meta != 0) {
            u8(static_cast<uint8_t>(NrbfRecordType::ClassWithId));
            i32(id);
            i32(meta);
        } else {
            const int32_t libId = layout.isSystem() ? 0 : library(layout.library);
            for (const auto& m : layout.members)
                if (!announceLibrary(m.type)) return false;
            u8(static_cast<uint8_t>(layout.isSystem() ? NrbfRecordType::SystemClassWithMembersAndTypes
                                                       : NrbfRecordType::ClassWithMembersAndTypes));
            i32(id);
            if (!text(layout.name)) return false;
            i32(static_cast<int32_t>(layout.members.size()));
            for (const auto& m : layout.members)
                if (!text(m.name)) return false;
            for (const auto& m : layout.members) u8(static_cast<uint8_t>(m.type.kind));
            for (const auto& m : layout.members)
                if (!typeInfo(m.type)) return false;
            if (!layout.isSystem()) i32(libId);
            meta = id;
        }
        if (!node.values.empty()) stack_.push_back(Frame{n, 0, 0});
        return true;
    }

    bool beginArray(NrbfNodeId n, const NrbfNode& node, int32_t id) {
        const NrbfMemberType& et = node.elementType;
        const auto length = static_cast<int32_t>(node.values.size());
        if (node.values.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return fail("array too long");
        switch (et.kind) {
            case NrbfBinaryType::Primitive: {
                if (!nrbfIsRawPrimitive(static_cast<uint8_t>(et.primitive))) return fail("array of an invalid primitive type");
                u8(static_cast<uint8_t>(NrbfRecordType::ArraySinglePrimitive));
                i32(id);
                i32(length);
                u8(static_cast<uint8_t>(et.primitive));
                for (const NrbfValue& v : node.values) {
                    if (!v.is(et.primitive)) return fail("array element does not match its primitive type");
                    if (!primitive(et.primitive, v.bits())) return false;
                }
                return true;
            }
            case NrbfBinaryType::String:
                u8(static_cast<uint8_t>(NrbfRecordType::ArraySingleString));
                i32(id);
                i32(length);
                break;
            case NrbfBinaryType::Object:
                u8(static_cast<uint8_t>(NrbfRecordType::ArraySingleObject));
                i32(id);
                i32(length);
                break;
            default: {
                if (!announceLibrary(et)) return false;
                const bool jagged = et.isArray() || endsWithBrackets(et.className);
                u8(static_cast<uint8_t>(NrbfRecordType::BinaryArray));
                i32(id);
                u8(static_cast<uint8_t>(jagged ? NrbfArrayShape::Jagged : NrbfArrayShape::Single));
                i32(1);
                i32(length);
                u8(static_cast<uint8_t>(et.kind));
                if (!typeInfo(et)) return false;
                break;
            }
        }
        if (!node.values.empty()) stack_.push_back(Frame{n, 0, 0});
        return true;
    }

    void flushNulls(Frame& f) {
        if (f.nullRun == 0) return;
        if (f.nullRun == 1) {
            u8(static_cast<uint8_t>(NrbfRecordType::ObjectNull));
        } else if (f.nullRun < 256) {
            u8(static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple256));
            u8(static_cast<uint8_t>(f.nullRun));
        } else {
            u8(static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple));
            i32(static_cast<int32_t>(f.nullRun));
        }
        f.nullRun = 0;
    }

    // Emits the slots of the open records, nesting value-type objects on an explicit stack.
    bool drain() {
        while (!stack_.empty()) {
            Frame& f = stack_.back();
            const NrbfNode& owner = g_.node(f.node);
            const bool isArray = owner.kind == NrbfNodeKind::Array;
            if (f.next == owner.values.size()) {
                if (isArray) flushNulls(f);
                stack_.pop_back();
                continue;
            }
            const size_t slot = f.next++;
            const NrbfValue& v = owner.values[slot];
            const NrbfMemberType& declared =
                isArray ? owner.elementType : g_.classes()[owner.classIndex].members[slot].type;
            if (isArray) {
                if (v.isNull()) {
                    ++f.nullRun;
                    continue;
                }
                flushNulls(f);
            }
            // f may dangle from here on: emitting can push a frame.
            if (!emit(declared, v)) return false;
        }
        return true;
    }

    bool emit(const NrbfMemberType& declared, const NrbfValue& v) {
        if (declared.kind == NrbfBinaryType::Primitive) {
            if (!v.is(declared.primitive)) return fail("value does not match its primitive member type");
            return primitive(declared.primitive, v.bits());
        }
        if (v.isNull()) {
            u8(static_cast<uint8_t>(NrbfRecordType::ObjectNull));
            return true;
        }
        if (v.isPrimitive()) {
            if (declared.kind != NrbfBinaryType::Object) return fail("primitive value in a slot that is not of type Object");
            if (!nrbfIsRawPrimitive(static_cast<uint8_t>(v.primitiveType()))) return fail("invalid primitive type");
            u8(static_cast<uint8_t>(NrbfRecordType::MemberPrimitiveTyped));
            u8(static_cast<uint8_t>(v.primitiveType()));
            return primitive(v.primitiveType(), v.bits());
        }
        const NrbfNodeId target = v.nodeId();
        if (!g_.contains(target)) return fail("link to missing node " + std::to_string(target));
        const NrbfNode& node = g_.node(target);
        if (!fits(declared, node)) return fail("node " + std::to_string(target) + " does not fit its declared type");
        if (node.kind == NrbfNodeKind::Object && node.valueType) {
            if (written_[target] != 0 || ids_[target] != 0)
                return fail("value-type object " + std::to_string(target) + " is used more than once");
            ids_[target] = -(nextId_++);
            return begin(target);
        }
        if (ids_[target] == 0) {
            ids_[target] = nextId_++;
            if (node.kind == NrbfNodeKind::String) return begin(target);
            queue_.push_back(target);
        }
        u8(static_cast<uint8_t>(NrbfRecordType::MemberReference));
        i32(ids_[target]);
        return true;
    }

    const NrbfGraph& g_;
    std::vector<uint8_t> out_;
    std::vector<int32_t> ids_;
    std::vector<uint8_t> written_;
    std::vector<int32_t> classMeta_;
    std::unordered_map<std::string, int32_t> libs_;
    std::vector<NrbfNodeId> queue_;
    std::vector<Frame> stack_;
    int32_t nextId_ = 1;
    std::string error_;
};

}  // namespace

NrbfResult<std::vector<uint8_t>> NrbfWriter::write(const NrbfGraph& graph) {
    Emitter emitter(graph);
    if (!emitter.run()) return NrbfResult<std::vector<uint8_t>>::failure(emitter.error());
    return NrbfResult<std::vector<uint8_t>>::success(emitter.take());
}

}  // namespace toolkit
