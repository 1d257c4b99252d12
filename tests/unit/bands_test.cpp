// Work in bands across the cores: a band that fails fails the call, and only after every
// other band has run to its end (a failure left on a helper thread would end the program).
#include <gtest/gtest.h>

#include <atomic>
#include <new>

#include "imaging/bands.h"

TEST(Bands, AFailingBandFailsTheCallOnceEveryBandHasEnded) {
  std::atomic<int> ended{0};
  EXPECT_THROW(imaging::InBands(6, [&](int i) {
                 if (i == 3) throw std::bad_alloc();
                 ++ended;
               }),
               std::bad_alloc);
  EXPECT_EQ(ended, 5);
}
