// The string file format on its own: bytes into a table and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "strings/language_format.h"
#include "support/list_entries.h"
#include "support/script_bytes.h"

namespace {

using testsupport::Held;
using qm::EncodeLanguageFile;
using qm::LanguageParse;
using qm::LanguageTable;
using qm::ParseLanguageFile;
using testsupport::FileBytes;
using testsupport::LanguageFields;
using testsupport::LanguageFileBytes;
using testsupport::WellFormedLanguage;

using Bytes = std::vector<std::uint8_t>;


// Three strings, "Hi", "" and "Ok", in groups of 2, 0 and 1.
Bytes ExampleFile() {
  return FileBytes()
      .I16(2).I16(0).I16(1)                // Count1, Count2, Count3
      .I16(4).I16(0).I16(3)                // Len1, Len2, Len3
      .I16(0).I16(3).I16(4)                // offsets
      .U8('H' ^ 0xA5).U8('i' ^ 0xA5).U8(0)  // "Hi"
      .U8(0)                               // ""
      .U8('O' ^ 0xA5).U8('k' ^ 0xA5).U8(0)  // "Ok"
      .bytes();
}

Bytes RoundTrip(const Bytes& file, LanguageTable& table) {
  EXPECT_EQ(ParseLanguageFile(file, table), LanguageParse::Ok);
  Bytes written;
  EXPECT_TRUE(EncodeLanguageFile(table, written));
  return written;
}

TEST(LanguageFormat, ExampleFileReadsIntoThreeStringsAndWritesBackTheSame25Bytes) {
  const Bytes file = ExampleFile();
  ASSERT_EQ(file.size(), 25u);
  EXPECT_EQ(file, LanguageFileBytes(WellFormedLanguage({"Hi", ""}, {}, {"Ok"})));

  LanguageTable table;
  ASSERT_EQ(ParseLanguageFile(file, table), LanguageParse::Ok);
  EXPECT_EQ(table.Total, 3);
  EXPECT_EQ((std::vector<std::int16_t>{table.Count1, table.Count2, table.Count3}), (std::vector<std::int16_t>{2, 0, 1}));
  EXPECT_EQ((std::vector<std::int16_t>{table.Len1, table.Len2, table.Len3}), (std::vector<std::int16_t>{4, 0, 3}));
  EXPECT_EQ(table.Strings, (std::vector<std::string>{Held("Hi"), Held(""), Held("Ok"), ""}));
  EXPECT_EQ(std::vector<std::int16_t>(table.Offsets.begin(), table.Offsets.begin() + 3),
            (std::vector<std::int16_t>{0, 3, 4}));
  EXPECT_EQ(table.Offsets.size(), 2049u);
  EXPECT_TRUE(table.TrailingBytes.empty());

  Bytes written;
  ASSERT_TRUE(EncodeLanguageFile(table, written));
  EXPECT_EQ(written, file);
}

// Read and written back: a well-formed file gives its own bytes. Offsets
// out of step are written in step and group lengths that announce more
// than the file holds are recomputed, while every byte of the string data
// and after it comes back as it was.
TEST(LanguageFormat, FilesWriteBackTheirStringDataByteForByte) {
  struct Case {
    const char* what;
    LanguageFields read;
    LanguageFields written;
  };
  const auto same = [](const char* what, const LanguageFields& fields) { return Case{what, fields, fields}; };

  // "ab", "" and "cd" with offsets 2 ahead of their strings: the reader
  // takes 3 and 1 bytes for the first two, then the last string's stretch
  // (the file's length - 12 - 6 - 6) ends 2 bytes before the file does.
  // Without bytes after the strings, that stretch holds "c" alone.
  LanguageFields outOfStep = WellFormedLanguage({"ab", ""}, {}, {"cd"});
  outOfStep.Offsets = {2, 5, 6};
  LanguageFields outOfStepWithTrailing = outOfStep;
  outOfStepWithTrailing.Trailing = std::string("\x12\x00\x34", 3);
  LanguageFields inStepWithTrailing = WellFormedLanguage({"ab", ""}, {}, {"cd"});
  inStepWithTrailing.Trailing = outOfStepWithTrailing.Trailing;

  LanguageFields lengthsBeyondTheFile = WellFormedLanguage({"ab"}, {}, {"cd"});
  lengthsBeyondTheFile.Lengths = {3, 300, 3000};

  // Negative counts are kept as they are; each group's length then covers
  // the strings its count reaches, and no string twice.
  LanguageFields negativeFirst = WellFormedLanguage({"a"});
  negativeFirst.Counts = {-1, 2, 0};
  LanguageFields negativeFirstWritten = negativeFirst;
  negativeFirstWritten.Lengths = {0, 2, 0};
  LanguageFields negativeMiddle = WellFormedLanguage({"ab", "cd"});
  negativeMiddle.Counts = {2, -1, 1};

  const std::vector<Case> cases{
      same("no strings", WellFormedLanguage({})),
      same("one empty string", WellFormedLanguage({""})),
      same("three groups", WellFormedLanguage({"A"}, {"B", "C"}, {"D"})),
      same("high characters", WellFormedLanguage({"\x80\x9F\xA4\xA6\xFF", "caf\xE9"}, {}, {"x"})),
      same("group three only", WellFormedLanguage({}, {}, {"only group three"})),
      {"offsets out of step", outOfStep, WellFormedLanguage({"ab", ""}, {}, {"cd"})},
      {"offsets out of step, bytes after the strings", outOfStepWithTrailing, inStepWithTrailing},
      {"group lengths beyond the file", lengthsBeyondTheFile, WellFormedLanguage({"ab"}, {}, {"cd"})},
      {"a negative first count", negativeFirst, negativeFirstWritten},
      same("a negative middle count", negativeMiddle),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LanguageTable table;
    const Bytes written = RoundTrip(LanguageFileBytes(c.read), table);
    EXPECT_EQ(written, LanguageFileBytes(c.written));
    EXPECT_EQ(RoundTrip(written, table), written);
  }
}

TEST(LanguageFormat, LastStringLengthRunsFromItsOwnOffsetToTheEndOfTheFile) {
  // The first string's offsets say 2 bytes although its stored text is 3:
  // only offset differences cut the strings before the last.
  LanguageFields fields = WellFormedLanguage({"ab", "cd"});
  fields.Offsets = {0, 2};
  LanguageTable table;
  ASSERT_EQ(ParseLanguageFile(LanguageFileBytes(fields), table), LanguageParse::Ok);
  EXPECT_EQ(table.Strings[0], "ab");
  // The second string's stretch is file length - 12 - 4 - 2 = 4 bytes:
  // the first string's terminator, then "cd" and its terminator; the group
  // lengths announce the same end.
  EXPECT_EQ(table.Strings[1], std::string("\0cd\0", 4));
  EXPECT_TRUE(table.TrailingBytes.empty());
}

TEST(LanguageFormat, ALastStringHoldingAStoredZeroEndsWhereTheGroupLengthsSay) {
  // The character 0xA5 is stored as a 0 byte; in a well-formed file the
  // last string still runs to the end announced by the group lengths, so
  // the file is read as written and written back byte for byte, trailing
  // bytes included.
  LanguageFields fields = WellFormedLanguage({"Hi"}, {}, {std::string("A\xA5" "B", 3)});
  fields.Trailing = std::string("\x12\x00", 2);
  const Bytes file = LanguageFileBytes(fields);

  LanguageTable table;
  EXPECT_EQ(RoundTrip(file, table), file);
  EXPECT_EQ(table.Strings[1], std::string("A\0B\0", 4));
  EXPECT_EQ(table.TrailingBytes, fields.Trailing);
}

TEST(LanguageFormat, BytesAfterTheLastTerminatorAreKeptAndWrittenBack) {
  LanguageFields fields = WellFormedLanguage({"Hi"}, {}, {"Ok"});
  fields.Trailing = std::string("\x12\x00\x34\xA5", 4);
  const Bytes file = LanguageFileBytes(fields);

  LanguageTable table;
  ASSERT_EQ(ParseLanguageFile(file, table), LanguageParse::Ok);
  EXPECT_EQ(table.Strings[1], Held("Ok"));
  EXPECT_EQ(table.Len3, 3);
  EXPECT_EQ(table.TrailingBytes, fields.Trailing);

  Bytes written;
  ASSERT_TRUE(EncodeLanguageFile(table, written));
  EXPECT_EQ(written, file);
  EXPECT_EQ(table.Len3, 3);
}

TEST(LanguageFormat, LastStringWithoutTerminatorKeepsItsBytesAsRead) {
  LanguageFields fields = WellFormedLanguage({"Hi", "Ok"});
  fields.Strings[1] = "Ok";  // no 0 byte at the end of the file
  fields.Lengths[0] = 5;
  const Bytes file = LanguageFileBytes(fields);

  LanguageTable table;
  EXPECT_EQ(RoundTrip(file, table), file);
  EXPECT_EQ(table.Strings[1], "Ok");
  EXPECT_TRUE(table.TrailingBytes.empty());
}

TEST(LanguageFormat, CharacterA5IsStoredAsZeroAndReadsBackAsCharacterZero) {
  LanguageTable table;
  table.Count1 = 2;
  table.Total = 2;
  table.Strings = {std::string("A\xA5" "B\0", 4), Held("z"), ""};
  Bytes written;
  ASSERT_TRUE(EncodeLanguageFile(table, written));
  const Bytes expected = FileBytes()
                             .I16(2).I16(0).I16(0)
                             .I16(6).I16(0).I16(0)
                             .I16(0).I16(4)
                             .U8('A' ^ 0xA5).U8(0x00).U8('B' ^ 0xA5).U8(0)  // 0xA5 ^ 0xA5 is 0
                             .U8('z' ^ 0xA5).U8(0)
                             .bytes();
  EXPECT_EQ(written, expected);

  LanguageTable back;
  ASSERT_EQ(ParseLanguageFile(written, back), LanguageParse::Ok);
  EXPECT_EQ(back.Strings[0], std::string("A\0B\0", 4));
}

TEST(LanguageFormat, EmptyTableIsWrittenAsItsTwelveByteHeader) {
  LanguageTable table;
  table.Len1 = 9;  // stale lengths are recomputed
  table.Strings = {""};
  Bytes written;
  ASSERT_TRUE(EncodeLanguageFile(table, written));
  EXPECT_EQ(written, Bytes(12, 0));
  EXPECT_EQ(table.Len1, 0);
}

TEST(LanguageFormat, WriterRecomputesLengthsAndOffsetsAfterEdits) {
  LanguageTable table;
  ASSERT_EQ(ParseLanguageFile(ExampleFile(), table), LanguageParse::Ok);
  table.Strings[0] = Held("Hello");
  Bytes written;
  ASSERT_TRUE(EncodeLanguageFile(table, written));
  EXPECT_EQ(written, LanguageFileBytes(WellFormedLanguage({"Hello", ""}, {}, {"Ok"})));
  EXPECT_EQ(table.Len1, 7);
  EXPECT_EQ(table.Offsets[2], 7);
}

TEST(LanguageFormat, WriterRefusesWhatTheFileCannotHold) {
  struct Case {
    const char* what;
    LanguageTable table;
  };
  LanguageTable longGroup;
  longGroup.Count1 = 1;
  longGroup.Total = 1;
  longGroup.Strings = {std::string(32768, 'x'), ""};

  LanguageTable farOffset;  // each group fits, the third string's offset does not
  farOffset.Count1 = 1;
  farOffset.Count2 = 1;
  farOffset.Count3 = 1;
  farOffset.Total = 3;
  farOffset.Strings = {std::string(20000, 'x'), std::string(20000, 'y'), Held("z"), ""};

  LanguageTable countsPastStrings;
  countsPastStrings.Count1 = 3;
  countsPastStrings.Total = 3;
  countsPastStrings.Strings = {Held("a")};

  for (Case c : {Case{"group over 32767", longGroup}, Case{"offset over 32767", farOffset},
                 Case{"counts past the strings", countsPastStrings}}) {
    Bytes written{1};
    EXPECT_FALSE(EncodeLanguageFile(c.table, written)) << c.what;
    EXPECT_TRUE(written.empty()) << c.what;
  }
}

// The reader refuses group lengths whose sum passes 32767, so the writer
// must not write one, though each group alone fits.
TEST(LanguageFormat, WriterKeepsTheThreeGroupLengthsTogetherWithin32767) {
  struct Case {
    const char* what;
    std::size_t lastText;  // characters of the third group's string, terminator aside
    bool written;
  };
  // 12000 + 12000 + (lastText + 1) bytes of strings, terminators included.
  for (const Case& c : {Case{"exactly 32767", 8766, true}, Case{"one byte more", 8767, false}}) {
    SCOPED_TRACE(c.what);
    LanguageFields fields =
        WellFormedLanguage({std::string(11999, 'a')}, {std::string(11999, 'b')}, {std::string(c.lastText, 'c')});
    fields.Lengths = {1, 1, 1};  // undercounting fields: the writer recomputes them
    LanguageTable table;
    ASSERT_EQ(ParseLanguageFile(LanguageFileBytes(fields), table), LanguageParse::Ok);

    Bytes written;
    ASSERT_EQ(EncodeLanguageFile(table, written), c.written);
    if (!c.written) continue;
    EXPECT_EQ(table.Len1 + table.Len2 + table.Len3, 32767);
    LanguageTable back;
    EXPECT_EQ(ParseLanguageFile(written, back), LanguageParse::Ok);
    EXPECT_EQ(back.Strings, table.Strings);
  }
}

TEST(LanguageFormat, Reads2048StringsAndRefuses2049) {
  const std::vector<std::string> many(2048, "s");
  LanguageTable table;
  EXPECT_EQ(ParseLanguageFile(LanguageFileBytes(WellFormedLanguage(many)), table), LanguageParse::Ok);
  EXPECT_EQ(table.Total, 2048);

  std::vector<std::string> tooMany(2049, "s");
  EXPECT_EQ(ParseLanguageFile(LanguageFileBytes(WellFormedLanguage(tooMany)), table), LanguageParse::Refused);
  EXPECT_EQ(table.Total, 2049);
}

// Only a read past the end of the file refuses it; a file whose last
// string is cut reads that string as far as it goes.
TEST(LanguageFormat, RefusesDamagedFilesWhereAReadPassesTheEnd) {
  const Bytes example = ExampleFile();  // 12 header + 6 offsets + 7 string bytes
  const auto cut = [&](std::size_t n) { return Bytes(example.begin(), example.begin() + n); };

  LanguageFields lengthsPastLimit = WellFormedLanguage({"a"}, {"b"});
  lengthsPastLimit.Lengths = {20000, 20000, 0};  // each fits, their sum does not

  LanguageFields negativeTotal = WellFormedLanguage({"a"});
  negativeTotal.Counts = {-2, 1, 0};

  LanguageFields offsetsPastData = WellFormedLanguage({"ab", "cd"});
  offsetsPastData.Lengths = {0, 0, 0};
  offsetsPastData.Offsets = {0, 10};  // the first string would take 10 of 6 bytes

  LanguageFields countsPastLimit = WellFormedLanguage({"a"});
  countsPastLimit.Counts = {32767, 1, 0};

  struct Case {
    const char* what;
    Bytes file;
    LanguageParse expected;
  };
  const std::vector<Case> cases{
      {"empty", {}, LanguageParse::CountsRefused},
      {"counts cut", cut(5), LanguageParse::CountsRefused},
      {"lengths cut", cut(11), LanguageParse::Refused},
      {"offset table cut", cut(15), LanguageParse::Refused},
      {"first string cut", cut(19), LanguageParse::Refused},
      {"last string cut", cut(24), LanguageParse::Ok},
      {"offsets past the string data", LanguageFileBytes(offsetsPastData), LanguageParse::Refused},
      {"lengths add up past 32767", LanguageFileBytes(lengthsPastLimit), LanguageParse::Refused},
      {"counts add up below zero", LanguageFileBytes(negativeTotal), LanguageParse::Refused},
      {"counts add up past 32767", LanguageFileBytes(countsPastLimit), LanguageParse::CountsRefused},
  };
  for (const Case& c : cases) {
    LanguageTable table;
    EXPECT_EQ(ParseLanguageFile(c.file, table), c.expected) << c.what;
  }
}

}  // namespace
