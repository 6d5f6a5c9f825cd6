#include "toolkit/nrbf/NrbfValue.hpp"

#include <bit>

namespace toolkit {

NrbfValue NrbfValue::int8(int8_t v) { return primitive(NrbfPrimitive::SByte, static_cast<uint8_t>(v)); }

NrbfValue NrbfValue::int16(int16_t v) { return primitive(NrbfPrimitive::Int16, static_cast<uint16_t>(v)); }

NrbfValue NrbfValue::int32(int32_t v) { return primitive(NrbfPrimitive::Int32, static_cast<uint32_t>(v)); }

NrbfValue NrbfValue::int64(int64_t v) { return primitive(NrbfPrimitive::Int64, static_cast<uint64_t>(v)); }

NrbfValue NrbfValue::float32(float v) { return primitive(NrbfPrimitive::Single, std::bit_cast<uint32_t>(v)); }

NrbfValue NrbfValue::float64(double v) { return primitive(NrbfPrimitive::Double, std::bit_cast<uint64_t>(v)); }

NrbfValue NrbfValue::timeSpan(int64_t ticks) { return primitive(NrbfPrimitive::TimeSpan, static_cast<uint64_t>(ticks)); }

float NrbfValue::asFloat32() const { return std::bit_cast<float>(static_cast<uint32_t>(bits_)); }

double NrbfValue::asFloat64() const { return std::bit_cast<double>(bits_); }

}  // namespace toolkit
