// The capped, link-refusing line log the analytics events are written to.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "platform/core/CappedLog.h"
#include "platform/core/TempDir.h"

namespace ek {
namespace {

TEST(CappedLogTest, LinesGoToTheEndUntilTheCapThenTheFileRotates) {
    const test::TempDir dir;
    const auto file = dir / "events.jsonl";
    // A cap of 10 bytes and two older files. Each line takes 5 bytes with its newline, so two
    // lines fill a file exactly, which is allowed, and the third starts a new one. Six lines thus
    // fill three files, with ".1" the more recent of the older two.
    const CappedLogLimits limits{10, 2};
    for (const char* line : {"aaaa", "bbbb", "cccc", "dddd", "eeee", "ffff"}) {
        ASSERT_TRUE(AppendCappedLine(file, line, limits));
    }
    EXPECT_EQ(test::ReadText(file), "eeee\nffff\n");
    EXPECT_EQ(test::ReadText(dir / "events.jsonl.1"), "cccc\ndddd\n");
    EXPECT_EQ(test::ReadText(dir / "events.jsonl.2"), "aaaa\nbbbb\n");
    EXPECT_EQ(dir.Names(),
              (std::set<std::string>{"events.jsonl", "events.jsonl.1", "events.jsonl.2"}));
}

TEST(CappedLogTest, ALineLongerThanTheCapStillGoesIntoAFreshFile) {
    const test::TempDir dir;
    const auto file = dir / "events.jsonl";
    ASSERT_TRUE(AppendCappedLine(file, "short", {8, 1}));
    // 25 bytes with the newline, too long even for an empty file of 8. The old file is rotated
    // first, then the line is written whole rather than cut or refused.
    ASSERT_TRUE(AppendCappedLine(file, "much longer than the cap", {8, 1}));
    EXPECT_EQ(test::ReadText(file), "much longer than the cap\n");
    EXPECT_EQ(test::ReadText(dir / "events.jsonl.1"), "short\n");
}

TEST(CappedLogTest, WhatIsNotARegularFileIsRefusedAndLeftAlone) {
    const test::TempDir dir;
    const test::TempDir outside;
    const auto victim = outside.Write("victim", "keep");
    std::filesystem::create_symlink(victim, dir / "linked");
    // Opening this link for writing with creation allowed would make the file "absent" in the
    // other folder; the last check shows that it did not appear.
    std::filesystem::create_symlink(outside / "absent", dir / "dangling");
    // A plain open for writing waits on a fifo that has no reader, so a careless writer would hang
    // here instead of failing.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    for (const char* name : {"linked", "dangling", "fifo", "folder"}) {
        std::string error;
        EXPECT_FALSE(AppendCappedLine(dir / name, "line", {}, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    EXPECT_EQ(test::ReadText(victim), "keep");
    EXPECT_FALSE(std::filesystem::exists(outside / "absent"));
}

}  // namespace
}  // namespace ek
