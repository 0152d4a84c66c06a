#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "analysis/studyfile/ViewRowSmoothing.h"

namespace {

struct smoothingcase {
    const char* name;
    std::vector<int> values;
    long long left;
    int previous;
};

std::vector<int> Noise(size_t n, unsigned seed, int low, int high) {
    std::vector<int> v(n);
    for (int& x : v) {
        seed = seed * 1103515245u + 12345u;
        const unsigned long long span = (unsigned long long)((long long)high - low + 1);
        x = (int)(low + (long long)(((unsigned long long)seed * 2654435761u) % span));
    }
    return v;
}

} // namespace

// The stretches worked side by side give the values of the plain loop, pieces carried on from
// one call to the next included: noise, the ends of the int range, and level stretches that a
// guessed start never meets (a level v holds both v and v - 1 still), whatever the length.
TEST(ViewRowSmoothing, SideBySideEqualsInTurn) {
    std::vector<smoothingcase> cases;
    for (size_t n : {0, 1, 15999, 16000, 16001, 3 * 16000 + 517})
        cases.push_back({"noise", Noise(n, 7u + (unsigned)n, -100, 500), 40, 33});
    cases.push_back({"extremes", Noise(40000, 3u, INT_MIN, INT_MAX), INT_MIN, INT_MAX});
    std::vector<int> edges(40000);
    for (size_t i = 0; i < edges.size(); ++i)
        edges[i] = (i / 3) % 2 ? INT_MAX : INT_MIN;
    cases.push_back({"edges", edges, INT_MAX, INT_MIN});
    // Steps between levels, so that a stretch starts below, above or on its level.
    std::vector<int> steps;
    for (int round = 0; round < 3; ++round)
        for (int level : {5, 0, 9, 9, -7, 1, 1, -1, 300})
            steps.insert(steps.end(), 1500 + 350 * round, level);
    cases.push_back({"steps", steps, 0, 5});
    std::vector<int> rising(3 * 16000);
    for (size_t i = 0; i < rising.size(); ++i)
        rising[i] = (int)(i / 2000) * 3 + 1;
    cases.push_back({"rising", rising, -2, 1});
    for (const smoothingcase& c : cases) {
        for (size_t piece : {c.values.size(), (size_t)16384, (size_t)17000, (size_t)5000}) {
            if (piece == 0 && !c.values.empty())
                continue;
            std::vector<int> plain(c.values.size(), 12345), fast(c.values.size(), 54321);
            long long plainLeft = c.left, fastLeft = c.left;
            int plainPrevious = c.previous, fastPrevious = c.previous;
            for (size_t at = 0; at < c.values.size() || at == 0; at += piece) {
                const size_t n = std::min(piece, c.values.size() - at);
                SmoothOnInTurn(plainLeft, plainPrevious, c.values.data() + at, n, plain.data() + at);
                SmoothOn(fastLeft, fastPrevious, c.values.data() + at, n, fast.data() + at);
                if (piece == 0)
                    break;
            }
            EXPECT_EQ(fast, plain) << c.name << " " << c.values.size() << " in pieces of " << piece;
            EXPECT_EQ(fastLeft, plainLeft) << c.name;
            EXPECT_EQ(fastPrevious, plainPrevious) << c.name;
        }
    }
}
