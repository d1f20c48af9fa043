#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/data/JsonReader.h"
#include "engine/reflect/Registry.h"

namespace rh::test {

// Binds `field` of `c` from a JSON text, as a scene file holding that value would.
inline std::string BindJson(Component& c, std::string_view field, std::string_view json,
                            BindContext& ctx) {
  JsonDocument doc;
  JsonError error;
  EXPECT_TRUE(ReadJson(json, doc, error)) << error.Message();
  const FieldInfo* f = c.classInfo() ? c.classInfo()->FindField(field) : nullptr;
  EXPECT_NE(f, nullptr) << field;
  return f ? f->bind(&c, doc.root(), ctx) : "no field";
}

}  // namespace rh::test
