/*
 * Checks that the notice draws nothing until shown, then its warning until its time runs out.
 */
#include "desktop/SaveNotice.h"

#include <gtest/gtest.h>

namespace rockhaul {
namespace {

TEST(SaveNoticeTest, ShowsForItsTimeThenGoes) {
  SaveNotice notice;
  EXPECT_TRUE(notice.Drawing(0.0).empty());
  notice.Show(10.0);
  const auto drawn = notice.Drawing(10.0);
  ASSERT_FALSE(drawn.empty());
  bool saysSo = false;
  for (const auto& item : drawn)
    saysSo = saysSo || item.text.find("cannot be saved") != std::string::npos;
  EXPECT_TRUE(saysSo);
  EXPECT_FALSE(notice.Drawing(10.0 + SaveNotice::kSeconds - 0.1).empty());
  // The end is exclusive: exactly kSeconds after Show, nothing is drawn any more.
  EXPECT_TRUE(notice.Drawing(10.0 + SaveNotice::kSeconds).empty());
}

}  // namespace
}  // namespace rockhaul
