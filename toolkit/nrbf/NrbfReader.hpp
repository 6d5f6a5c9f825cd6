#pragma once
// Strict reader of one binary-formatter stream from untrusted bytes.
//
// Only objects of the schema's classes are built; every length and count is checked against the
// bytes left (and the schema's limits) before anything is allocated; nesting is walked with an
// explicit stack, never by recursion; references are resolved after the last record. Any fault
// gives a failed NrbfResult with a message naming the byte offset, and no graph at all. Nothing is
// thrown to the caller.
//
// Read: the header, BinaryLibrary, ClassWithMembersAndTypes, SystemClassWithMembersAndTypes,
// ClassWithId, BinaryObjectString, MemberReference, ObjectNull, ObjectNullMultiple(256),
// BinaryArray (single and jagged, rank 1), ArraySinglePrimitive/Object/String,
// MemberPrimitiveTyped and MessageEnd. Refused: records without member types, remoting records,
// multi-dimensional and offset arrays, Decimal values, bytes after MessageEnd, invalid UTF-8.
//
// The graph read keeps the stream's layouts and its value types (negative ids), so writing it
// again gives the same bytes for a stream the platform wrote.
#include <cstdint>
#include <span>

#include "toolkit/nrbf/NrbfGraph.hpp"
#include "toolkit/nrbf/NrbfResult.hpp"
#include "toolkit/nrbf/NrbfSchema.hpp"

namespace toolkit {

class NrbfReader {
public:
    static NrbfResult<NrbfGraph> read(std::span<const uint8_t> bytes, const NrbfSchema& schema);
};

}  // namespace toolkit
