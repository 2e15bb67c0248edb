// The desktop program's command line: one file to open, --help and --version.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace tabrosa {
namespace {

struct CommandLineCase {
  // It becomes part of the test's name, where GoogleTest takes letters, digits and underscores, so
  // the cases have no spaces or dashes in it.
  const char* name;
  QStringList arguments;  // after the program's name
  bool help;
  bool version;
  // Whether there is an error, not its words: the wording can change without touching the cases.
  bool error;
  QString file;
  QStringList extraFiles;
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ParsesTheArguments) {
  const CommandLineCase& c = GetParam();
  // The program's name goes in front, as the system passes it; a parser that took it for a file
  // would fail the first case.
  const TCommandLine line = ParseCommandLine(QStringList{"tabrosa"} + c.arguments);
  EXPECT_EQ(line.help, c.help);
  EXPECT_EQ(line.version, c.version);
  // On a mismatch the parser's own message is printed, which tells what it refused.
  EXPECT_EQ(!line.error.isEmpty(), c.error) << line.error.toStdString();
  EXPECT_EQ(line.file, c.file);
  EXPECT_EQ(line.extraFiles, c.extraFiles);
}

// The first name goes to `file` and the rest to `extraFiles`, without an error. "--" ends the
// options, so a "-v" behind it is a file and `version` stays false. An option not known sets the
// error and leaves the file empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    testing::Values(
        CommandLineCase{"nothing", {}, false, false, false, "", {}},
        CommandLineCase{"one_file", {"unit.pas"}, false, false, false, "unit.pas", {}},
        CommandLineCase{"two_files", {"a.pas", "b.pas"}, false, false, false, "a.pas", {"b.pas"}},
        CommandLineCase{"help", {"--help"}, true, false, false, "", {}},
        CommandLineCase{"short_help", {"-h"}, true, false, false, "", {}},
        CommandLineCase{"version", {"--version"}, false, true, false, "", {}},
        CommandLineCase{"short_version", {"-v"}, false, true, false, "", {}},
        CommandLineCase{"unknown_option", {"--frobnicate"}, false, false, true, "", {}},
        // A Qt option such as -reverse is one word, not the letters -r -e -v ...
        CommandLineCase{"one_dash_word", {"-reverse"}, false, false, true, "", {}},
        CommandLineCase{"file_named_like_an_option", {"--", "-v"}, false, false, false, "-v", {}},
        CommandLineCase{"spaces_and_umlauts",
                        {"/tmp/my units/\u00e4.pas"},
                        false,
                        false,
                        false,
                        "/tmp/my units/\u00e4.pas",
                        {}}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

// Qt's own options leave the arguments before the program reads them, as the application
// object will take them; everything else stays for the program to read or refuse.
struct QtOptionsCase {
  const char* name;
  QStringList arguments;  // after the program's name
  // What is left after the program's name, in the order it was given.
  QStringList kept;
};

class WithoutQtOptionsTest : public testing::TestWithParam<QtOptionsCase> {};

TEST_P(WithoutQtOptionsTest, TakesOutQtsOwnOptions) {
  const QtOptionsCase& c = GetParam();
  // The program's name stands on both sides, so it must come through as the first argument.
  EXPECT_EQ(WithoutQtOptions(QStringList{"tabrosa"} + c.arguments),
            QStringList{"tabrosa"} + c.kept);
}

// An option with a value takes the next argument along: "-platform offscreen u.pas" leaves
// "u.pas". One joined by "=" takes nothing more, and "-style" works both ways. A "-platform" at
// the very end has no value to take, so it is kept and the program can refuse it. One dash or two
// make no difference to Qt's own options.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutQtOptionsTest,
    testing::Values(
        QtOptionsCase{"nothing", {}, {}}, QtOptionsCase{"file_alone", {"unit.pas"}, {"unit.pas"}},
        QtOptionsCase{"platform_with_value", {"-platform", "offscreen", "u.pas"}, {"u.pas"}},
        QtOptionsCase{"two_dashes", {"--platform", "xcb", "--reverse"}, {}},
        QtOptionsCase{"style_joined", {"-style=fusion", "-stylesheet=a.qss"}, {}},
        QtOptionsCase{"style_apart", {"-style", "fusion", "u.pas"}, {"u.pas"}},
        QtOptionsCase{"x11_options", {"-display", ":1", "-geometry", "10x10", "-sync"}, {}},
        QtOptionsCase{"window_options",
                      {"-qwindowtitle", "T", "-qwindowgeometry", "1x1", "-qwindowicon", "i"},
                      {}},
        QtOptionsCase{"value_missing_stays", {"-platform"}, {"-platform"}},
        QtOptionsCase{"own_options_stay", {"--help", "-v", "--bogus"}, {"--help", "-v", "--bogus"}},
        QtOptionsCase{"unknown_one_dash_word_stays", {"-frobnicate"}, {"-frobnicate"}}),
    [](const testing::TestParamInfo<QtOptionsCase>& info) { return info.param.name; });

TEST(CommandLineHelpTest, NamesTheProgramAndItsOptions) {
  const QString help = CommandLineHelp();
  EXPECT_TRUE(help.startsWith("Usage: tabrosa ")) << help.toStdString();
  // Short and long form are looked for together, so both must stand side by side in the help.
  for (const char* option : {"-h, --help", "-v, --version"})
    EXPECT_TRUE(help.contains(option)) << option;
  // TABROSA_VERSION is a macro holding a string literal, joined to its neighbours when compiled.
  EXPECT_EQ(VersionText(), QStringLiteral("tabrosa " TABROSA_VERSION "\n"));
}

TEST(CommandLineHelpTest, ExtraFilesNoteNamesEveryFileNotOpened) {
  // The caller passes just the files left out, not the one opened; the note ends with a line
  // break, ready to print.
  EXPECT_EQ(ExtraFilesNote({"b.pas", "c.pas"}),
            QStringLiteral("tabrosa: only the first file is opened; not opened: b.pas, c.pas\n"));
}

}  // namespace
}  // namespace tabrosa
