/*
 * Checks two text front ends, the program's argument list and its timed input scripts, by feeding
 * them literal text and comparing the filled structures or the error strings. Command-line cases
 * go through a local helper that builds a C-style argument array, while script cases hand their
 * text straight to the parser. Both halves pair acceptance tests at the limits with tables of
 * rejected input just past them. Argument errors are matched by a fragment, script errors by their
 * complete text, so rewording a script message means editing its table row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/Script.h"

namespace {

using platform::Options;
using platform::ScriptCommand;

// Builds scripts too long to write out; the failure table passes a limit plus one, so that the
// last line is the first one over it.
std::string repeated(const std::string& line, size_t times) {
  std::string s;
  for (size_t i = 0; i < times; ++i) s += line;
  return s;
}

// Takes the arguments by value because it inserts an element and hands out writable pointers into
// the strings, which stay valid only until this call returns.
bool parse(std::vector<std::string> args, Options& out, std::string& error) {
  // Fills the program-name slot, argv[0]. This has to come before the pointers are collected,
  // since inserting moves the strings and would leave earlier pointers dangling.
  args.insert(args.begin(), "wardmedic");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  // The terminating null follows the C convention for argv and is not counted: argc comes from
  // args.size(), so {"--seed", "1"} gives argc 3 and four array entries.
  argv.push_back(nullptr);
  return platform::parseCommandLine(static_cast<int>(args.size()), argv.data(), out, error);
}

TEST(CommandLine, NoArgumentsGiveDefaults) {
  Options o;
  o.headless = true;  // must be reset
  std::string error;
  ASSERT_TRUE(parse({}, o, error));
  EXPECT_FALSE(o.headless);
  // A negative value marks "no time limit given"; zero cannot serve, because --seconds=0 is
  // accepted as a real value.
  EXPECT_LT(o.seconds, 0);
  EXPECT_TRUE(o.script.empty() && o.shot.empty() && o.store.empty() && o.assets.empty());
  EXPECT_TRUE(o.sets.empty());
  EXPECT_FALSE(o.haveSeed || o.dumpState || o.help || o.version);
}

TEST(CommandLine, EveryOptionIsRead) {
  Options o;
  std::string error;
  // Mixes both spellings of a value, a separate argument and the --name=value form. In
  // --set=totalcoins=-2147483648 the first equals sign ends the option name and the second splits
  // key from number. The seed is the largest unsigned 64-bit value.
  ASSERT_TRUE(parse({"--headless", "--seconds", "12.5", "--script", "run.txt", "--shot", "out/final.png",
                     "--store", "/tmp/s.txt", "--set", "level=3", "--set=totalcoins=-2147483648",
                     "--set", "level=4", "--seed", "18446744073709551615", "--assets", "build/assets",
                     "--dump-state", "--help", "--version"},
                    o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_DOUBLE_EQ(o.seconds, 12.5);
  EXPECT_EQ(o.script, "run.txt");
  EXPECT_EQ(o.shot, "out/final.png");
  EXPECT_EQ(o.store, "/tmp/s.txt");
  EXPECT_EQ(o.assets, "build/assets");
  // Repeated --set entries are all kept in the order given, so level appears twice. The minimum is
  // written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int before the minus is
  // applied.
  const std::vector<std::pair<std::string, int>> sets = {{"level", 3}, {"totalcoins", -2147483647 - 1}, {"level", 4}};
  EXPECT_EQ(o.sets, sets);
  EXPECT_TRUE(o.haveSeed);
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_TRUE(o.dumpState && o.help && o.version);
}

TEST(CommandLine, ZeroSecondsAndInlineValuesAreAccepted) {
  Options o;
  std::string error;
  ASSERT_TRUE(parse({"--seconds=0", "--seed=0", "--shot=a.png"}, o, error)) << error;
  EXPECT_EQ(o.seconds, 0);
  // The separate flag is what tells an explicit seed of 0 from no seed at all.
  EXPECT_TRUE(o.haveSeed);
  EXPECT_EQ(o.seed, 0u);
  EXPECT_EQ(o.shot, "a.png");
}

TEST(CommandLine, BadLinesFailWithAReasonNamingTheArgument) {
  struct Case {
    std::vector<std::string> args;
    std::string mention;  // the error must contain this
  };
  // Several rows sit one step outside an accepted value: 2147483648 and -2147483649 for int,
  // 18446744073709551616 for the seed, 86400.01 for the 86400 seconds in 24 hours. Repeating
  // --seconds is refused, unlike repeating --set.
  const std::vector<Case> cases = {
      {{"--fullscreen"}, "--fullscreen"},
      {{"-h"}, "-h"},
      {{"level.txt"}, "level.txt"},
      {{"--headless", "extra"}, "extra"},
      {{"--headless=yes"}, "--headless"},
      {{"--seconds"}, "--seconds"},
      {{"--seconds", "-1"}, "-1"},
      {{"--seconds", "ten"}, "ten"},
      {{"--seconds", "5s"}, "5s"},
      {{"--seconds", "inf"}, "inf"},
      {{"--seconds", "nan"}, "nan"},
      {{"--seconds", "1", "--seconds", "2"}, "twice"},
      {{"--seconds", "1e15"}, "more than 24 hours"},
      {{"--seconds", "86400.01"}, "more than 24 hours"},
      {{"--script"}, "--script"},
      {{"--script", ""}, "--script"},
      {{"--shot", "frame.jpg"}, "frame.jpg"},
      {{"--shot", ".png"}, ".png"},
      {{"--shot"}, "--shot"},
      {{"--store"}, "--store"},
      {{"--assets"}, "--assets"},
      {{"--set", "level"}, "level"},
      {{"--set", "=3"}, "=3"},
      {{"--set", "lev-el=3"}, "lev-el=3"},
      {{"--set", "level=three"}, "three"},
      {{"--set", "level=2147483648"}, "2147483648"},
      {{"--set", "level=-2147483649"}, "-2147483649"},
      {{"--set", "level=1.5"}, "1.5"},
      {{"--set", "levels=3"}, "'levels' is not a progress key"},
      {{"--set", "Level=3"}, "'Level' is not a progress key"},
      {{"--set", "level="}, "--set"},
      {{"--set"}, "--set"},
      {{"--seed", "-1"}, "-1"},
      {{"--seed", "18446744073709551616"}, "18446744073709551616"},
      {{"--seed", "0x10"}, "0x10"},
      {{"--seed"}, "--seed"},
  };
  for (const auto& c : cases) {
    std::string joined;
    // Brackets keep empty arguments visible in a failure trace: {"--script", ""} prints as
    // [--script][].
    for (const auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    Options o;
    std::string error;
    EXPECT_FALSE(parse(c.args, o, error));
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
  }
}

TEST(CommandLine, UsageListsEveryOption) {
  const std::string usage = platform::usageText();
  for (const char* opt : {"--headless", "--seconds", "--script", "--shot", "--store", "--set", "--seed",
                          "--assets", "--dump-state", "--help", "--version"}) {
    EXPECT_NE(usage.find(opt), std::string::npos) << opt;
  }
}

TEST(Script, ReadsEveryCommandWithTimesAndLines) {
  const std::string text =
      "# warm-up\n"
      "\n"
      "0.5 tap 320 480\n"
      "+1 down 10 20   # finger on the tray\n"
      "+0.25 move 11.5 -3e1\n"
      "2 up 12 22\n"
      "2 drag 100 200 300 400 0.75\n"
      "+0 back\n"
      "3\tbackground\n"
      "4 foreground\r\n"
      "4.5 shot out/map.png\n"
      "+1.5 quit";
  std::vector<ScriptCommand> cmds;
  std::string error;
  ASSERT_TRUE(platform::parseScript(text, cmds, error)) << error;
  // Fatal on purpose, because the loop and the checks below index both arrays by position.
  ASSERT_EQ(cmds.size(), 10u);

  struct Expect {
    ScriptCommand::Kind kind;
    double time;
    int line;
  };
  // A plus time is added to the previous command's start: 0.5, +1 gives 1.5, +0.25 gives 1.75. The
  // +0 after the drag gives 2, not 2.75, so a drag's duration does not push later lines back.
  const Expect expected[] = {
      {ScriptCommand::Tap, 0.5, 3},       {ScriptCommand::Down, 1.5, 4},       {ScriptCommand::Move, 1.75, 5},
      {ScriptCommand::Up, 2, 6},          {ScriptCommand::Drag, 2, 7},         {ScriptCommand::Back, 2, 8},
      {ScriptCommand::Background, 3, 9},  {ScriptCommand::Foreground, 4, 10}, {ScriptCommand::Shot, 4.5, 11},
      {ScriptCommand::Quit, 6, 12},
  };
  for (size_t i = 0; i < cmds.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cmds[i].kind, expected[i].kind);
    EXPECT_DOUBLE_EQ(cmds[i].time, expected[i].time);
    EXPECT_EQ(cmds[i].line, expected[i].line);
  }
  EXPECT_FLOAT_EQ(cmds[0].x1, 320);
  EXPECT_FLOAT_EQ(cmds[0].y1, 480);
  EXPECT_FLOAT_EQ(cmds[2].x1, 11.5f);
  EXPECT_FLOAT_EQ(cmds[2].y1, -30);
  EXPECT_FLOAT_EQ(cmds[4].x1, 100);
  EXPECT_FLOAT_EQ(cmds[4].y1, 200);
  EXPECT_FLOAT_EQ(cmds[4].x2, 300);
  EXPECT_FLOAT_EQ(cmds[4].y2, 400);
  EXPECT_DOUBLE_EQ(cmds[4].duration, 0.75);
  EXPECT_EQ(cmds[8].file, "out/map.png");
}

TEST(Script, ALeadingByteOrderMarkAndTheLimitsThemselvesAreAccepted) {
  std::vector<ScriptCommand> cmds;
  std::string error;
  // The literal is split after the byte order mark because a hex escape takes in every hex digit
  // that follows, and the 0 would join \xBF. The drag ends at 0 + 86400, exactly on the limit,
  // which is inclusive.
  ASSERT_TRUE(platform::parseScript("\xEF\xBB\xBF" "0 drag 1 2 3 4 86400\n86400 quit\n", cmds, error)) << error;
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].line, 1);
  EXPECT_DOUBLE_EQ(cmds[1].time, 86400);
}

TEST(Script, EmptyAndCommentOnlyTextGiveNoCommands) {
  for (const char* text : {"", "\n\n", "# only a note\n   # another\n\t\n"}) {
    // Starts with one leftover command, so the check for an empty list proves that the parser
    // clears its output.
    std::vector<ScriptCommand> cmds{ScriptCommand{}};
    std::string error;
    EXPECT_TRUE(platform::parseScript(text, cmds, error));
    EXPECT_TRUE(cmds.empty());
  }
}

TEST(Script, BadLinesReportTheirLineNumber) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Time limits apply to sums as well as single numbers: 86000 + 401 = 86401 exceeds 86400 for a
  // relative time and for a drag's end. Two drags of 50000 and 40000 each end in time, at 50000
  // and 40001, but together last 90000. Only one leading byte order mark is skipped; a second
  // becomes part of the time.
  const std::vector<Case> cases = {
      {"1 tapp 3 4\n", "line 1: unknown command 'tapp'"},
      {"# c\n\n1 tap 1 2\n2 TAP 1 2\n", "line 4: unknown command 'TAP'"},
      {"1 tap 1\n", "line 1: tap needs X Y"},
      {"1 tap 1 2 3\n", "line 1: tap needs X Y"},
      {"1 tap x 2\n", "line 1: tap needs X Y as finite numbers"},
      {"1 down 1 nan\n", "line 1: down needs X Y as finite numbers"},
      {"1 move inf 2\n", "line 1: move needs X Y as finite numbers"},
      {"1 up 1e39 2\n", "line 1: up needs X Y as finite numbers"},
      {"1 tap 1 2\n1 tap 1 2\n1 tap 1 2\n1 tap 1 2\n1 drag 1 2 3 4\n", "line 5: drag needs X1 Y1 X2 Y2 DURATION"},
      {"1 drag 1 2 3 4 5 6\n", "line 1: drag needs X1 Y1 X2 Y2 DURATION"},
      {"1 drag 1 2 3 4 -1\n", "line 1: drag DURATION must be a non-negative number of seconds"},
      {"1 drag 1 2 3 four 1\n", "line 1: drag needs X1 Y1 X2 Y2 DURATION as finite numbers"},
      {"1 back now\n", "line 1: back takes no values"},
      {"1 quit 0\n", "line 1: quit takes no values"},
      {"1 background x\n", "line 1: background takes no values"},
      {"1 shot\n", "line 1: shot needs FILE.png"},
      {"1 shot my shot.png\n", "line 1: shot needs FILE.png"},
      {"1 shot frame.jpg\n", "line 1: shot file 'frame.jpg' does not end in .png"},
      {"1 shot .png\n", "line 1: shot file '.png' does not end in .png"},
      {"2 tap 1 2\n1 tap 1 2\n", "line 2: time goes backwards"},
      {"5 tap 1 2\n+1 tap 1 2\n5.5 quit\n", "line 3: time goes backwards"},
      {"-1 tap 1 2\n", "line 1: bad time '-1' (seconds, or +seconds after the previous line)"},
      {"1 tap 1 2\n+-1 tap 1 2\n", "line 2: bad time '+-1' (seconds, or +seconds after the previous line)"},
      {"tap 1 2\n", "line 1: bad time 'tap' (seconds, or +seconds after the previous line)"},
      {"nan quit\n", "line 1: bad time 'nan' (seconds, or +seconds after the previous line)"},
      {"+inf quit\n", "line 1: bad time '+inf' (seconds, or +seconds after the previous line)"},
      {"+ quit\n", "line 1: bad time '+' (seconds, or +seconds after the previous line)"},
      {"1.7e308 tap 1 2\n", "line 1: time '1.7e308' is past 24 hours of game time"},
      {"86000 tap 1 2\n+401 quit\n", "line 2: time '+401' is past 24 hours of game time"},
      {"1e15 quit\n", "line 1: time '1e15' is past 24 hours of game time"},
      {"1 drag 1 2 3 4 1e300\n", "line 1: drag DURATION is longer than 24 hours"},
      {"1 drag 1 2 3 4 86400.5\n", "line 1: drag DURATION is longer than 24 hours"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "1 quit\n", "line 1: bad time '\xEF\xBB\xBF" "1' (seconds, or +seconds after the previous line)"},
      {"86000 drag 1 2 3 4 401\n", "line 1: drag ends past 24 hours of game time"},
      {"0 drag 1 2 3 4 50000\n1 drag 1 2 3 4 40000\n", "line 2: the drags add up to more than 24 hours of game time"},
      {repeated("0 shot a.png\n", platform::kMaxScriptShots + 1),
       "line " + std::to_string(platform::kMaxScriptShots + 1) + ": more than " +
           std::to_string(platform::kMaxScriptShots) + " shots"},
      {repeated("0 back\n", platform::kMaxScriptCommands + 1),
       "line " + std::to_string(platform::kMaxScriptCommands + 1) + ": more than " +
           std::to_string(platform::kMaxScriptCommands) + " commands"},
      {"3   # time but no command\n", "line 1: missing command after the time"},
      {std::string("1 tap \x01\xff 2\n"), "line 1: tap needs X Y as finite numbers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<ScriptCommand> cmds;
    std::string error;
    EXPECT_FALSE(platform::parseScript(c.text, cmds, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(cmds.empty());
  }
}

}  // namespace
