/*
 * Checks how a web page's query string is read into the same Options the command line fills.
 * ReadPageOptions returns the options together with a list of problems, one line for each key it
 * had to leave out. The first table holds queries that must give no problem, the second queries
 * with exactly one bad key beside a good one.
 */
#include "app/page_options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Korvend::App {
namespace {

// Covers the forms a query may take: with or without the leading question mark, with an empty pair
// between two ampersands, with a switch that has no value, and with plus signs and percent codes,
// so that My+Scene%21 reads as "My Scene!".
TEST(PageOptionsTest, TheKnownKeysBecomeTheProgramsOptions)
{
    struct Case {
        const char* query;
        std::function<void(const Options&)> check;
    };
    const std::vector<Case> cases = {
        {"",
         [](const Options& o) {
             EXPECT_EQ(o.seed, 1u);
             EXPECT_FALSE(o.autoplay);
             EXPECT_TRUE(o.scene.empty());
         }},
        {"?seed=7&autoplay=1&scene=Samples&report=1",
         [](const Options& o) {
             EXPECT_EQ(o.seed, 7u);
             EXPECT_TRUE(o.autoplay);
             EXPECT_EQ(o.scene, "Samples");
             EXPECT_TRUE(o.printReport);
             EXPECT_TRUE(o.report.empty()) << "no file is written for a page";
         }},
        {"frames=100&frametime=0.02&fast=1",
         [](const Options& o) {
             EXPECT_EQ(o.frames, 100);
             EXPECT_FLOAT_EQ(o.frameTime, 0.02f);
             // Giving a frame time also fixes it, which is what lets fast=1 pass in the same
             // query.
             EXPECT_TRUE(o.fixedFrameTime);
             EXPECT_TRUE(o.fast);
         }},
        {"seconds=2.5&renderer=gpu&pointer=1&debug=1",
         [](const Options& o) {
             EXPECT_EQ(o.seconds, 2.5);
             EXPECT_EQ(o.renderer, "gpu");
             EXPECT_TRUE(o.pointer);
             EXPECT_TRUE(o.debug);
         }},
        {"scene=My+Scene%21&autoplay&&debug=0",
         [](const Options& o) {
             EXPECT_EQ(o.scene, "My Scene!");
             EXPECT_TRUE(o.autoplay) << "a bare switch is on";
             EXPECT_FALSE(o.debug);
         }},
        // A value is only ever a value: it cannot smuggle in an option of its own.
        {"scene=--headless",
         [](const Options& o) {
             EXPECT_EQ(o.scene, "--headless");
             EXPECT_FALSE(o.headless);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.query);
        PageOptions page = ReadPageOptions(c.query);
        // front() is evaluated only when the expectation fails, and then the list has an entry; on
        // success the empty list is not touched.
        EXPECT_TRUE(page.problems.empty()) << page.problems.front();
        c.check(page.options);
    }
}

// Each key that will not do is named in one line with why, and everything else still counts.
TEST(PageOptionsTest, AKeyThatWillNotDoIsNamedAndLeftOut)
{
    struct Case {
        const char* query;
        const char* named; // the pair the one problem line names
        const char* why;   // part of the reason given
    };
    // Bad keys are unknown, malformed, out of range, or in conflict with another. headless is a
    // real program option but no page key. Where two keys clash the later one is left out:
    // frames=10&seconds=2 keeps the frames and names 'seconds=2'. Reasons may name the command
    // line option, such as --seed, instead of the page's key.
    const std::vector<Case> cases = {
        {"bogus=1&seed=3", "'bogus=1'", "no such key"},
        {"headless=1&seed=3", "'headless=1'", "no such key"},
        {"seed=abc&autoplay=1", "'seed=abc'", "--seed"},
        {"frames=0&seed=3", "'frames=0'", "must be a number above 0"},
        {"frames=10&seconds=2&seed=3", "'seconds=2'", "cannot be used together"},
        {"autoplay=yes&seed=3", "'autoplay=yes'", "autoplay=1 or autoplay=0"},
        {"renderer=metal&seed=3", "'renderer=metal'", "--renderer"},
        {"fast=1&seed=3", "'fast=1'", "--fast needs --frame-time"},
        {"frametime=5&seed=3", "'frametime=5'", "--frame-time"},
        {"scene=%zz&seed=3", "'scene=%zz'", "two hex digits"},
        {"seed&autoplay=1", "'seed'", "needs a value"},
        {"stress=lots&seed=3", "'stress=lots'", "must be a whole number from 1 to 10000, got 'lots'"},
        {"autoplay=1&stress=300", "'stress=300'", "--stress and --autoplay cannot be used together"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.query);
        PageOptions page = ReadPageOptions(c.query);
        // Fatal, because the lines below take the first problem and need it to exist.
        ASSERT_EQ(page.problems.size(), 1u);
        const std::string& line = page.problems.front();
        // rfind from position 0 can only match at the start, so this tests for the prefix.
        EXPECT_EQ(line.rfind("korvend: page option ", 0), 0u) << line;
        EXPECT_NE(line.find(c.named), std::string::npos) << line;
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // Each query carries seed=3 or autoplay=1 as its good key. Neither is a default (the seed
        // is 1 and autoplay off when not given), so finding one proves it was read.
        bool keptTheRest = page.options.seed == 3 || page.options.autoplay;
        EXPECT_TRUE(keptTheRest);
        EXPECT_FALSE(page.options.seconds) << "a clashing key is the one left out";
    }
}

} // namespace
} // namespace Korvend::App
