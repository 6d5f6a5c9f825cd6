// The platform map's change counter and table size, which the record file carries.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "toolkit/nrbf/NrbfDictionaryStamp.hpp"

namespace toolkit {
namespace {

TEST(NrbfDictionaryStamp, NewMapAfterAdditions) {
    struct Row {
        size_t adds;
        NrbfDictionaryStamp stamp;
    };
    for (const Row& r : {Row{0, {0, 0}}, Row{1, {1, 3}}, Row{3, {3, 3}}, Row{4, {4, 7}}, Row{7, {7, 7}},
                         Row{8, {8, 17}}, Row{18, {18, 37}}, Row{38, {38, 89}}, Row{1000, {1000, 1931}}}) {
        EXPECT_EQ(NrbfDictionaryStamp::afterAdds(r.adds), r.stamp) << r.adds << " additions";
    }
}

TEST(NrbfDictionaryStamp, LoadedMapGrowsFromItsStoredSize) {
    NrbfDictionaryStamp full{5, 3};
    full.recordAdd(2);  // room left: no growth
    EXPECT_EQ(full, (NrbfDictionaryStamp{6, 3}));
    full.recordAdd(3);  // full: the next prime of at least twice the size
    EXPECT_EQ(full, (NrbfDictionaryStamp{7, 7}));

    NrbfDictionaryStamp odd{2, 11};  // a size that only a loaded map can have
    odd.recordAdd(11);
    EXPECT_EQ(odd, (NrbfDictionaryStamp{3, 23}));

    NrbfDictionaryStamp set{std::numeric_limits<int32_t>::max(), 3};
    set.recordSet();  // the counter wraps, the table stays
    EXPECT_EQ(set, (NrbfDictionaryStamp{std::numeric_limits<int32_t>::min(), 3}));
}

TEST(NrbfDictionaryStamp, PrimesPastTheTable) {
    const int32_t p = NrbfDictionaryStamp::primeAtLeast(7199370);
    EXPECT_GE(p, 7199370);
    for (int32_t d = 2; static_cast<int64_t>(d) * d <= p; ++d) ASSERT_NE(p % d, 0) << p << " divisible by " << d;
    EXPECT_NE((p - 1) % 101, 0);
    EXPECT_EQ(NrbfDictionaryStamp::expanded(0x7FEFFFFD / 2 + 1), 0x7FEFFFFD);
}

}  // namespace
}  // namespace toolkit
