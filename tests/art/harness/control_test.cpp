// The control of the runner: a test that must fail, on a native that answers
// wrongly without any JNI error. Left out of the suite's runs; run alone, it
// shows that a failing test fails the run (tests/art/harness/run_art.sh).
#include <gtest/gtest.h>

#include "tests/art/harness/art_runtime.h"

namespace vok::art {
namespace {

class Control : public ArtTest {};

TEST_F(Control, WrongLengthIsCaught) {
  jclass sibling = Class("com/quillor/zx/art/Sibling");
  jint length = env_->CallStaticIntMethod(sibling, StaticMethod(sibling, "wrongLength", "([B)I"),
                                          Bytes("abc"));
  EXPECT_EQ(length, 3) << "the control native answers 4: this test must fail";
  env_->DeleteLocalRef(sibling);
}

}  // namespace
}  // namespace vok::art
