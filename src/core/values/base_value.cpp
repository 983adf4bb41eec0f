/*
 * Registers the same eight settings fields for each of the four value types by passing each type's
 * builder to the shared DescribeFields template.
 */
#include "core/values/base_value.h"

#include "engine/base/serde.h"

namespace core {

void IntValue::Describe(engine::TypeBuilder<IntValue>& type) {
  DescribeFields(type);
}
void FloatValue::Describe(engine::TypeBuilder<FloatValue>& type) {
  DescribeFields(type);
}
void DoubleValue::Describe(engine::TypeBuilder<DoubleValue>& type) {
  DescribeFields(type);
}
void Vector3Value::Describe(engine::TypeBuilder<Vector3Value>& type) {
  DescribeFields(type);
}

}  // namespace core
