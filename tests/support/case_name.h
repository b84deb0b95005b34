// Names each case of a parameterised test by its `name` member, so that the case reads in the
// test's name as it reads in the table: "int_divide", rather than "intXdivide" or an index.
#pragma once

#include <string>

#include <gtest/gtest.h>

namespace test_kit {

struct NameOfCase {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace test_kit
