#include "toolkit/nrbf/NrbfDictionary.hpp"

#include <algorithm>
#include <utility>

#include "toolkit/nrbf/NrbfTypeNames.hpp"

namespace toolkit {
namespace {

const NrbfMemberType& int32Type() {
    static const NrbfMemberType t = NrbfMemberType::ofPrimitive(NrbfPrimitive::Int32);
    return t;
}

}  // namespace

std::string NrbfDictionary::mapName(const NrbfMemberType& valueType) {
    return NrbfTypeNames::generic("System.Collections.Generic.Dictionary",
                                  {NrbfTypeNames::qualified(int32Type()), NrbfTypeNames::qualified(valueType)});
}

std::string NrbfDictionary::pairName(const NrbfMemberType& valueType) {
    return NrbfTypeNames::generic("System.Collections.Generic.KeyValuePair",
                                  {NrbfTypeNames::qualified(int32Type()), NrbfTypeNames::qualified(valueType)});
}

std::string NrbfDictionary::comparerName() {
    return NrbfTypeNames::generic("System.Collections.Generic.GenericEqualityComparer",
                                  {NrbfTypeNames::qualified(int32Type())});
}

NrbfMemberType NrbfDictionary::mapType(const NrbfMemberType& valueType) {
    return NrbfMemberType::classOf(mapName(valueType));
}

void NrbfDictionary::allow(NrbfSchema& schema, const NrbfMemberType& valueType) {
    schema.allowClass(mapName(valueType)).allowClass(pairName(valueType)).allowClass(comparerName());
}

NrbfNodeId NrbfDictionary::add(NrbfGraph& graph, const NrbfMemberType& valueType, std::span<const Entry> entries,
                               NrbfDictionaryStamp stamp) {
    if (stamp.hashSize < 0 || static_cast<size_t>(stamp.hashSize) < entries.size())
        stamp.hashSize = NrbfDictionaryStamp::afterAdds(entries.size()).hashSize;
    const std::string pair = pairName(valueType);
    const NrbfMemberType int32 = int32Type();
    graph.reserveNodes(graph.nodeCount() + entries.size() + 4);

    NrbfClassLayout map{mapName(valueType), {}, {}};
    map.members.push_back({"Version", int32});
    map.members.push_back({"Comparer", NrbfMemberType::classOf(comparerName())});
    map.members.push_back({"HashSize", int32});
    const bool withPairs = stamp.hashSize != 0;
    if (withPairs) map.members.push_back({"KeyValuePairs", NrbfMemberType::classOf(NrbfTypeNames::arrayOf(pair))});
    const uint32_t mapClass = graph.addClass(std::move(map));
    const uint32_t comparerClass = graph.addClass(NrbfClassLayout{comparerName(), {}, {}});

    std::vector<NrbfValue> values{NrbfValue::int32(stamp.version), NrbfValue::node(graph.addObject(comparerClass, {})),
                                  NrbfValue::int32(stamp.hashSize)};
    if (withPairs) {
        const uint32_t pairClass =
            graph.addClass(NrbfClassLayout{pair, {}, {{"key", int32}, {"value", valueType}}});
        std::vector<NrbfValue> pairs;
        pairs.reserve(entries.size());
        for (const Entry& e : entries)
            pairs.push_back(NrbfValue::node(graph.addObject(pairClass, {NrbfValue::int32(e.key), e.value}, true)));
        values.push_back(NrbfValue::node(graph.addArray(NrbfMemberType::classOf(pair), std::move(pairs))));
    }
    return graph.addObject(mapClass, std::move(values));
}

NrbfDictionary::Content NrbfDictionary::read(NrbfAccess& access, NrbfNodeId map, const NrbfMemberType& valueType) {
    Content content;
    const NrbfValue mapValue = NrbfValue::node(map);
    const NrbfNodeId m = access.asObject(mapValue, mapName(valueType), "the map");
    content.stamp.version = access.int32(m, "Version");
    content.stamp.hashSize = access.int32(m, "HashSize");
    access.object(m, "Comparer", comparerName());
    if (!access.ok()) return {};
    if (content.stamp.hashSize < 0) {
        access.fail("the map's HashSize is negative");
        return {};
    }
    const NrbfClassLayout& layout = access.graph().classOf(access.graph().node(m));
    if (layout.find("KeyValuePairs") == NrbfClassLayout::npos) {
        if (content.stamp.hashSize != 0) access.fail("the map has a HashSize but no KeyValuePairs");
        return access.ok() ? content : Content{};
    }
    const auto pairs = access.elements(access.array(m, "KeyValuePairs"));
    if (pairs.size() > static_cast<size_t>(content.stamp.hashSize)) {
        access.fail("the map holds " + std::to_string(pairs.size()) + " pairs for a HashSize of " +
                    std::to_string(content.stamp.hashSize));
        return {};
    }
    const std::string pair = pairName(valueType);
    content.entries.reserve(pairs.size());
    std::vector<int32_t> keys;
    keys.reserve(pairs.size());
    for (const NrbfValue& p : pairs) {
        const NrbfNodeId kv = access.asObject(p, pair, "a map pair");
        const int32_t key = access.int32(kv, "key");
        const NrbfValue value = access.member(kv, "value");
        if (!access.ok()) return {};
        content.entries.push_back(Entry{key, value});
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    const auto twice = std::adjacent_find(keys.begin(), keys.end());
    if (twice != keys.end()) {
        access.fail("the map holds key " + std::to_string(*twice) + " twice");
        return {};
    }
    return content;
}

}  // namespace toolkit
