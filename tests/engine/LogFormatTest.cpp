/*
 * Tests the engine's log parsing: combined-format and W3C line splitting, reading of "#Fields:"
 * directives into field-id-to-column maps, and guessing a log file's format from its first data
 * lines. The splitter and directive tests run tables of rows under SCOPED_TRACE, and each row is
 * checked against one reused output vector, so every call must fully overwrite that vector. The
 * analyser tests build an AnalyserFixture, write files into a TempDir, set and apply the line
 * ending, and then either guess the format or open the file and step through its lines. The
 * fixture's sink collects the messages the analyser reports; most tests expect it to stay empty.
 */
#include "tests/engine/EngineTestSupport.h"

#include "engine/QXLogLineSplitter.h"
#include "engine/QXW3CDirectiveReader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;

// Builds one owned std::string per view, so the result can be compared with expected Fields and
// printed by gtest.
Fields Strings(const std::vector<std::string_view> &parts) {
  return Fields(parts.begin(), parts.end());
}

// Appends empty strings up to size and never shrinks. For example, 5 expected fields padded to 27
// gain 22 empty strings, while a list of 30 stays at 30.
Fields Padded(Fields f, size_t size) {
  f.resize(std::max(size, f.size()));
  return f;
}

// Each row gives a combined-format line, its leading fields and the returned count. The rows pin
// down the edge rules: quoted and bracketed groups keep their blanks, and the byte after a closing
// quote or bracket is skipped whatever it is. That is why "\"x\"y z" yields "x" then " z", and why
// a quote right after a time stamp leaves the request split at blanks. A backslash does not escape
// a quote, and empty groups count as fields.
TEST(CombinedSplitter, TableOfLines) {
  // The time stamp holds a space, so the rows show that a bracket group keeps it inside one field.
  const std::string ts = "12/May/2004:13:45:10 +0200";
  struct Row {
    const char *name;
    std::string line;
    Fields fields; // leading fields; the rest up to 27 must be empty
    int count;     // fields the line holds, empty groups included
  } rows[] = {
      {"seven fields",
       "host ident user [" + ts + "] \"GET /a b HTTP/1.0\" 200 1234",
       {"host", "ident", "user", ts, "GET /a b HTTP/1.0", "200", "1234"},
       7},
      {"nine fields",
       "h - - [" + ts + "] \"GET / HTTP/1.1\" 404 0 \"http://r/\" \"Agent 1.0 (x)\"",
       {"h", "-", "-", ts, "GET / HTTP/1.1", "404", "0", "http://r/", "Agent 1.0 (x)"},
       9},
      {"ten fields with site",
       "h - - [" + ts + "] \"GET / HTTP/1.1\" 200 5 www.a.com \"-\" \"Moz\"",
       {"h", "-", "-", ts, "GET / HTTP/1.1", "200", "5", "www.a.com", "-", "Moz"},
       10},
      {"dash bytes",
       "h - - [" + ts + "] \"GET / HTTP/1.1\" 304 -",
       {"h", "-", "-", ts, "GET / HTTP/1.1", "304", "-"},
       7},
      {"empty groups are fields", "a [] b \"\" c", {"a", "", "b", "", "c"}, 5},
      {"nine fields with empty quoted referrer and agent",
       "h - - [" + ts + "] \"GET / HTTP/1.1\" 200 5 \"\" \"\"",
       {"h", "-", "-", ts, "GET / HTTP/1.1", "200", "5", "", ""},
       9},
      {"byte after a group is skipped", "\"x\"y z", {"x", " z"}, 2},
      // A time stamp, or any bracket group but an address, ends at its closing bracket and the
      // byte after it is skipped, whatever it is.
      {"time stamp followed by a tab",
       "h - - [" + ts + "]\t\"GET /a.html HTTP/1.1\" 200 10",
       {"h", "-", "-", ts, "GET /a.html HTTP/1.1", "200", "10"},
       7},
      {"time stamp followed by a comma",
       "h - - [" + ts + "],\"GET /a.html HTTP/1.1\" 200 10",
       {"h", "-", "-", ts, "GET /a.html HTTP/1.1", "200", "10"},
       7},
      {"time stamp followed by a quote",
       "h - - [" + ts + "]\"GET /a.html HTTP/1.1\" 200",
       {"h", "-", "-", ts, "GET", "/a.html", "HTTP/1.1\"", "200"},
       8},
      {"junk of bracket groups", "[a]bc d", {"a", "c", "d"}, 3},
      {"bracket group of no address with a port", "[::g]:80 x", {"::g", "80", "x"}, 3},
      {"bracket group of a name with a port", "[localhost]:80 x", {"localhost", "80", "x"}, 3},
      // An address in brackets with more than a blank after it is one field up to the next
      // blank, its brackets kept: a site with a port.
      {"IPv4 address in brackets with a port", "[10.0.0.1]:80 x", {"[10.0.0.1]:80", "x"}, 2},
      {"IPv6 address with a zone in brackets with a port", "[fe80::1%eth0]:8080 x", {"[fe80::1%eth0]:8080", "x"}, 2},
      {"ten fields with a bracketed IPv6 site and a port",
       "h - - [" + ts + "] \"GET / HTTP/1.1\" 200 5 [2001:db8::1]:443 \"-\" \"Moz\"",
       {"h", "-", "-", ts, "GET / HTTP/1.1", "200", "5", "[2001:db8::1]:443", "-", "Moz"},
       10},
      {"ten fields with a bracketed IPv6 site",
       "h - - [" + ts + "] \"GET / HTTP/1.1\" 200 5 [fe80::1] \"-\" \"Moz\"",
       {"h", "-", "-", ts, "GET / HTTP/1.1", "200", "5", "fe80::1", "-", "Moz"},
       10},
      {"bracket group with a port ends the line", "a [::1]:8080", {"a", "[::1]:8080"}, 2},
      {"bracket group ends the line", "a [::1]", {"a", "::1"}, 2},
      {"double space joins the next field", "a  b", {"a", " b"}, 2},
      {"unclosed bracket drops the last byte", "a [12/May unclosed", {"a", "12/May unclose"}, 2},
      {"unclosed quote at the end", "a \"", {"a", ""}, 2},
      {"escaped quote inside a group ends it", "\"a\\\" b\" c", {"a\\", "b\"", "c"}, 3},
      {"trailing space", "a b ", {"a", "b"}, 2},
      {"empty line", "", {}, 0},
      {"binary bytes", std::string("\x01\xff [\x00] \"\xfe\"", 10), {"\x01\xff", std::string("\x00", 1), "\xfe"}, 3},
  };
  // Declared once for all rows, so each SplitCombined call must reset parts to exactly 27 entries;
  // leftovers from an earlier row would show up in the comparison.
  std::vector<std::string_view> parts;
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    // The return value is the number of fields found, not parts.size(). For "seven fields" it is
    // 7, while parts still holds 27 views.
    EXPECT_EQ(QXLogLineSplitter::SplitCombined(r.line, parts), r.count);
    // ASSERT rather than EXPECT ends the test, so the padded comparison never runs on a vector of
    // the wrong size.
    ASSERT_EQ(parts.size(), 27u);
    EXPECT_EQ(Strings(parts), Padded(r.fields, 27));
  }
}

// Builds 35 blank-separated fields f0 to f34. The splitter must stop at 27, both in the returned
// count and in the views, with no padding needed.
TEST(CombinedSplitter, KeepsOnlyTheFirst27Fields) {
  std::string line;
  Fields want;
  for (int i = 0; i < 35; ++i) {
    // The first field gets no leading blank, so every field is separated by exactly one space.
    line += (i ? " f" : "f") + std::to_string(i);
    if (i < 27)
      want.push_back("f" + std::to_string(i));
  }
  std::vector<std::string_view> parts;
  EXPECT_EQ(QXLogLineSplitter::SplitCombined(line, parts), 27);
  EXPECT_EQ(Strings(parts), want);
}

// W3C splitting treats every single space as a separator. So "a  b " gives "a", "", "b", "", four
// fields padded to 26. Unlike the combined splitter it keeps more than 26: 30 fields give 30
// entries. An empty line gives 26 empty fields.
TEST(W3CSplitter, SplitsAtEverySpaceAndPadsTo26) {
  std::vector<std::string_view> parts;
  QXLogLineSplitter::SplitW3C("a  b ", parts);
  EXPECT_EQ(Strings(parts), Padded({"a", "", "b", ""}, 26));
  std::string wide;
  for (int i = 0; i < 30; ++i)
    wide += (i ? " " : "") + std::to_string(i);
  QXLogLineSplitter::SplitW3C(wide, parts);
  // The size is checked first so that indexing element 29 below stays in range.
  ASSERT_EQ(parts.size(), 30u);
  EXPECT_EQ(parts[29], "29");
  QXLogLineSplitter::SplitW3C("", parts);
  EXPECT_EQ(Strings(parts), Fields(26));
}

// Each row gives a directive line, whether Read accepts it, the expected id-to-column pairs and
// the column count. The rows show the rules. The prefix must be exactly "#Fields:" followed by a
// space or the end of the line, and letter case counts. Surrounding white space and a CR are
// trimmed. A double space makes an empty column, so "date  time" puts time at column 2 with a
// count of 3. A repeated name maps to its last column.
TEST(W3CDirective, TableOfDirectives) {
  // U is the column stored for any id the directive does not name.
  const int U = QXW3CDirectiveReader::kUnnamedColumn;
  struct Row {
    const char *name;
    std::string line;
    bool read;
    std::vector<std::pair<int, int>> columns; // id -> column; every other id maps to 24
    int32_t count;                            // columns the directive names
  } rows[] = {
      {"typical",
       "#Fields: date time c-ip cs-method cs-uri-stem sc-status",
       true,
       {{0, 0}, {1, 1}, {9, 2}, {4, 3}, {5, 4}, {14, 5}},
       6},
      {"no space after the prefix", "#Fields:date time", false, {}, 0},
      {"white space around, double space", " \t#Fields: date  time\r", true, {{0, 0}, {1, 2}}, 3},
      {"a name twice maps to its last column", "#Fields: date c-ip date", true, {{0, 2}, {9, 1}}, 3},
      {"prefix alone", "#Fields:", true, {}, 0},
      {"prefix and trailing space", "#Fields: \r", true, {}, 0},
      {"unknown names occupy their column",
       "#Fields: x-foo cs(User-Agent) cs(Referer) sc-substatus",
       true,
       {{11, 1}, {13, 2}, {15, 3}},
       4},
      {"letter case counts", "#fields: date", false, {}, 0},
      {"other directive", "#Software: Microsoft Internet Information Services 6.0", false, {}, 0},
      {"empty", "", false, {}, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    // These are sentinel values: a rejected line must leave map as {7} and count as -1, which is
    // checked below. An accepted line must replace map with 26 entries.
    std::vector<int32_t> map = {7};
    uint32_t named = 0;
    int32_t count = -1;
    EXPECT_EQ(QXW3CDirectiveReader::Read(r.line, QXW3CDirectiveReader::W3CNames(), map, named, count), r.read);
    if (!r.read) {
      EXPECT_EQ(map, std::vector<int32_t>{7});
      EXPECT_EQ(count, -1);
      continue;
    }
    EXPECT_EQ(count, r.count);
    // The expected map starts as 26 entries of U. Then each named id gets its column and its bit
    // in the named mask. In the "typical" row, c-ip is id 9 at column 2, so want[9] is 2 and bit 9
    // (value 512) is set.
    std::vector<int32_t> want(26, U);
    uint32_t wantNamed = 0;
    for (auto [id, column] : r.columns) {
      want[size_t(id)] = column;
      wantNamed |= 1u << id;
    }
    EXPECT_EQ(map, want);
    EXPECT_EQ(named, wantNamed);
  }
}

// CountColumns must count the columns of a data line the same way Read counts directive names.
// Blanks, tabs and a CR at either end are trimmed, and each single space separates. So " \t\r" has
// 0 columns, " a b \r" has 2 and "a  b" has 3.
TEST(W3CDirective, DataLineColumnsAreCountedAsTheDirectiveCountsItsNames) {
  const struct {
    const char *line;
    int32_t columns;
  } rows[] = {{"", 0}, {" \t\r", 0}, {"a", 1}, {"2004-05-12 13:45:10 1.2.3.4", 3}, {" a b \r", 2}, {"a  b", 3}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.line);
    EXPECT_EQ(QXW3CDirectiveReader::CountColumns(r.line), r.columns);
  }
}

// Read with the WebSTAR name table instead of the W3C one. hostname is id 9 at column 0, url is id
// 5 at column 1 and agent is id 11 at column 2. cs-uri-stem at column 3 still counts toward the 4
// columns, but map[5] stays 1. Had cs-uri-stem been a WebSTAR name for id 5, the last-column rule
// would have made it 3.
TEST(W3CDirective, WebStarNames) {
  std::vector<int32_t> map;
  uint32_t named = 0;
  int32_t count = 0;
  ASSERT_TRUE(QXW3CDirectiveReader::Read("#Fields: hostname url agent cs-uri-stem",
                                         QXW3CDirectiveReader::WebSTARNames(), map, named, count));
  EXPECT_EQ(count, 4);
  EXPECT_EQ(map[9], 0);
  EXPECT_EQ(map[5], 1);
  EXPECT_EQ(map[11], 2);
  EXPECT_EQ(map[6], 24); // no WebSTAR name for id 6
}

// Guessing reads the first kGuessLines data lines, skipping comment and empty lines, and lets each
// line vote for a format. The majority wins, and a tie goes to the format met first. A "#Fields:"
// directive switches later lines to W3C votes only when their field count matches it. For lines of
// ten or more fields, what stands at index 7 and index 8 decides between the site layout and the
// nine-field layout with extra trailing fields.
TEST(LogFormat, GuessFromTheFirstDataLines) {
  const QByteArray ts = "[12/May/2004:13:45:10 +0200]";
  const QByteArray ncsa = "h - u " + ts + " \"GET /a b HTTP/1.0\" 200 1234";
  const QByteArray common = ncsa + " \"http://r/\" \"Agent\"";
  // Exactly kGuessLines NCSA lines, so the 150 common lines appended in the "only the first lines
  // count" row lie outside the window and cannot outvote them.
  QByteArray hundredNCSA;
  for (int i = 0; i < QXWebAnalyser::kGuessLines; ++i)
    hundredNCSA += ncsa + "\n";
  // format is the kFormat constant DoGuessLogFormat must return for content.
  struct Row {
    const char *name;
    QByteArray content;
    int32_t format;
  } rows[] = {
      {"NCSA", ncsa + "\n", QXWebAnalyser::kFormatNCSA},
      {"common", ncsa + " \"http://r/\" \"Agent\"\n", QXWebAnalyser::kFormatCommon},
      {"combined", ncsa + " site \"http://r/\" \"Agent\"\n", QXWebAnalyser::kFormatCombined},
      {"dash bytes still seven", "h - u " + ts + " \"GET / HTTP/1.0\" 200 -\n", QXWebAnalyser::kFormatNCSA},
      {"comments before", "# x\n\n#y\n" + ncsa + "\n", QXWebAnalyser::kFormatNCSA},
      {"W3C after comments", "#Software: IIS\n#Version: 1.0\n#Fields: date time c-ip\n2004-05-12 13:45:10 1.2.3.4\n",
       QXWebAnalyser::kFormatW3C},
      {"directive without its space", "#Fields:date time c-ip\n2004-05-12 13:45:10 1.2.3.4\n",
       QXWebAnalyser::kFormatCombined},
      {"empty file", "", QXWebAnalyser::kFormatUnknown},
      {"only comments", "#a\n\n#b\n", QXWebAnalyser::kFormatUnknown},
      // The answer most of the first lines give wins; a tie goes to the answer met first.
      {"a bare address first", "10.0.0.1\n" + ncsa + "\n" + ncsa + "\n", QXWebAnalyser::kFormatNCSA},
      {"an empty referrer first", ncsa + " \"\" \"Agent\"\n" + common + "\n" + common + "\n",
       QXWebAnalyser::kFormatCommon},
      {"a tie", "10.0.0.1\n" + ncsa + "\n", QXWebAnalyser::kFormatCombined},
      {"a directive after an odd line",
       "junk\n#Fields: date time c-ip\n2004-05-12 13:45:10 1.2.3.4\n"
       "2004-05-12 13:45:11 1.2.3.4\n",
       QXWebAnalyser::kFormatW3C},
      {"only the first lines count", hundredNCSA + (common + "\n").repeated(150), QXWebAnalyser::kFormatNCSA},
      // Data lines vote W3C only when they have the directive's number of fields.
      {"a stray directive among common lines", common + "\n#Fields: date time c-ip\n" + (common + "\n").repeated(3),
       QXWebAnalyser::kFormatCommon},
      {"a stray directive before NCSA lines", "#Fields: date time c-ip\n" + ncsa + "\n", QXWebAnalyser::kFormatNCSA},
      {"W3C lines with a trailing blank and CR fit their directive",
       "#Fields: date time c-ip\r\n2004-05-12 13:45:10 1.2.3.4 \r\n", QXWebAnalyser::kFormatW3C},
      // A quoted empty field is a field that is there.
      {"empty referrer and agent", ncsa + " \"\" \"\"\n", QXWebAnalyser::kFormatCommon},
      {"empty agent", ncsa + " \"http://r/\" \"\"\n", QXWebAnalyser::kFormatCommon},
      // Ten or more fields: a referrer at index 8 is the layout with a site, a user agent there is
      // the nine-field layout with trailing fields.
      {"nginx main layout", common + " \"-\"\n", QXWebAnalyser::kFormatCommon},
      {"nginx with a forwarded-for address", common + " \"10.1.2.3, 10.0.0.1\"\n", QXWebAnalyser::kFormatCommon},
      {"nginx with a gzip ratio", ncsa + " \"-\" \"curl/8.5.0\" 2.47\n", QXWebAnalyser::kFormatCommon},
      {"nginx with forwarded-for and gzip ratio", common + " \"10.1.2.3, 10.0.0.1\" 2.47\n",
       QXWebAnalyser::kFormatCommon},
      {"the same with an empty referrer", ncsa + " \"\" \"Mozilla/5.0 (X11)\" \"-\" -\n", QXWebAnalyser::kFormatCommon},
      {"nginx with timings and a request id",
       common + " \"-\" rt=0.052 urt=\"0.050\" 9f2b0c6d1e7a4b3c8d5e6f7a8b9c0d1e\n", QXWebAnalyser::kFormatCommon},
      {"Traefik", ncsa + " \"-\" \"Go-http-client/1.1\" 42 \"web@docker\" \"http://172.18.0.5:80\" 3ms\n",
       QXWebAnalyser::kFormatCommon},
      {"more trailing fields than are split", common + QByteArray(" t").repeated(30) + "\n",
       QXWebAnalyser::kFormatCommon},
      {"site layout with trailing fields", ncsa + " www.a.com \"http://r/\" \"Agent\" \"10.1.2.3\" 2.47\n",
       QXWebAnalyser::kFormatCombined},
      {"site and a dash referrer", ncsa + " www.a.com \"-\" \"Agent\"\n", QXWebAnalyser::kFormatCombined},
      {"site and an empty referrer", ncsa + " www.a.com \"\" \"Agent\"\n", QXWebAnalyser::kFormatCombined},
      {"site and an https referrer", ncsa + " - \"https://r.example/x?a=b:c\" \"Mozilla/5.0 (X11; Linux)\"\n",
       QXWebAnalyser::kFormatCombined},
      // An address with a scheme at index 7 is a referrer, so index 8 is the agent, however
      // much it looks like a referrer itself ("-" or empty).
      {"nginx with forwarded-for and a dash agent", ncsa + " \"http://r/\" \"-\" \"10.1.2.3, 10.0.0.1\"\n",
       QXWebAnalyser::kFormatCommon},
      {"nginx with forwarded-for and an empty agent", ncsa + " \"https://r.example/x\" \"\" \"-\"\n",
       QXWebAnalyser::kFormatCommon},
      {"nginx with timings, a request id and a dash agent",
       ncsa + " \"android-app://com.example.mail/\" \"-\" \"-\" rt=0.052 urt=\"0.050\" 9f2b0c6d\n",
       QXWebAnalyser::kFormatCommon},
      // A port is no scheme.
      {"site with a port", ncsa + " www.a.com:8080 \"http://r/\" \"Agent\"\n", QXWebAnalyser::kFormatCombined},
      {"site with a port, dash referrer and agent", ncsa + " localhost:8080 \"-\" \"-\"\n",
       QXWebAnalyser::kFormatCombined},
      // An IP address is a site, however much its first group looks like a scheme, bare or in
      // brackets, with or without a port.
      {"IPv6 site", ncsa + " fe80::1 \"http://r/\" \"Agent\"\n", QXWebAnalyser::kFormatCombined},
      {"IPv6 site in upper case, dash referrer and agent", ncsa + " FD00::5 \"-\" \"-\"\n",
       QXWebAnalyser::kFormatCombined},
      {"IPv6 site with a zone", ncsa + " fe80::1%eth0 \"\" \"Agent\"\n", QXWebAnalyser::kFormatCombined},
      {"IPv6 site written out in full", ncsa + " fe80:0:0:0:0:0:0:1 \"-\" \"-\"\n", QXWebAnalyser::kFormatCombined},
      {"bracketed IPv6 site", ncsa + " [FE80::1] \"http://r/\" \"Agent\"\n", QXWebAnalyser::kFormatCombined},
      {"bracketed IPv6 site with a port", ncsa + " [::1]:8080 \"-\" \"-\"\n", QXWebAnalyser::kFormatCombined},
      {"IPv4-mapped IPv6 site", ncsa + " ::ffff:10.0.0.1 \"-\" \"-\"\n", QXWebAnalyser::kFormatCombined},
      {"IPv4 site with a port", ncsa + " 10.0.0.1:8080 \"-\" \"-\"\n", QXWebAnalyser::kFormatCombined},
      // Hex digits and colons that make no IPv6 address are a scheme.
      {"nginx with a hex scheme and a dash agent", ncsa + " \"cafe:babe\" \"-\" \"10.1.2.3\"\n",
       QXWebAnalyser::kFormatCommon},
      {"most nginx lines with a dash agent outvote the rest",
       (ncsa + " \"http://r/\" \"-\" \"10.1.2.3\"\n").repeated(2) + ncsa + " \"-\" \"-\" \"-\"\n",
       QXWebAnalyser::kFormatCommon},
      {"a notice line after the first data line shows nothing", ncsa + "\n!!LOG_FORMAT x\n" + ncsa + "\n",
       QXWebAnalyser::kFormatNCSA},
  };
  TempDir dir;
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    // Every row is also run gzip-compressed, so the guess must come out the same when the file is
    // read through decompression.
    for (bool gzip : {false, true}) {
      SCOPED_TRACE(gzip ? "gzip" : "plain");
      const QString path =
          dir.write(gzip ? QStringLiteral("g.log.gz") : QStringLiteral("g.log"), gzip ? Gzip(r.content) : r.content);
      AnalyserFixture f;
      // The line ending is set and applied before any reading, as in the test that walks lines
      // below.
      f.analyser->SetLogLineEnding(2);
      f.analyser->ApplyLogLineEnding();
      // The file must also be listed in myLogFiles: GuessWithoutLogFilesIsUnknown shows that with
      // an empty list the guess is unknown even for a readable file.
      f.analyser->myLogFiles.push_back(QXFileRef::Create(path));
      EXPECT_EQ(f.analyser->DoGuessLogFormat(QXFileRef::Create(path)), r.format);
      // After guessing, no input stream may remain open, and guessing must not report any message.
      EXPECT_EQ(f.analyser->myCurrentInStreamObject, nullptr);
      EXPECT_TRUE(f.sink->messages.isEmpty());
    }
  }
}

// With myLogFiles left empty, a readable three-field file still gives kFormatUnknown.
TEST(LogFormat, GuessWithoutLogFilesIsUnknown) {
  TempDir dir;
  AnalyserFixture f;
  EXPECT_EQ(f.analyser->DoGuessLogFormat(QXFileRef::Create(dir.write(QStringLiteral("a.log"), "a b c\n"))),
            QXWebAnalyser::kFormatUnknown);
}

TEST(LogFormat, SecondDirectiveGovernsTheLinesAfterIt) {
  TempDir dir;
  const QString path = dir.write(QStringLiteral("w.log"), "#Fields: date time c-ip sc-status\n"
                                                          "2004-05-12 13:45:10 1.1.1.1 200\n"
                                                          "#Fields: c-ip sc-status date time\n"
                                                          "2.2.2.2 404 2004-05-13 01:02:03\n");
  AnalyserFixture f;
  QXWebAnalyser &a = *f.analyser;
  a.SetLogLineEnding(2);
  a.ApplyLogLineEnding();
  a.OpenLogFile(QXFileRef::Create(path));
  std::vector<std::string_view> parts;
  std::vector<std::string> got;
  // GetNextLogLine is called once before the first check of myAtEOF. Directive lines are not
  // handed back as data, which is why got ends up with only two entries.
  for (a.GetNextLogLine(); !a.myAtEOF; a.GetNextLogLine()) {
    // Splits the current line at every space. W3CField then picks the column that the current
    // directive assigned to the given id.
    a.GetLinePartsForW3C(parts);
    got.emplace_back(std::string(a.W3CField(parts, 9)) + "|" + std::string(a.W3CField(parts, 14)) + "|" +
                     std::string(a.W3CField(parts, 0)) + "|" + std::string(a.W3CField(parts, 13)));
  }
  a.CloseLogFile();
  // Field 13 (referrer) is not named: empty, not column 24.
  EXPECT_EQ(got, (std::vector<std::string>{"1.1.1.1|200|2004-05-12|", "2.2.2.2|404|2004-05-13|"}));
}

// Before any line has been read, both getters must overwrite the preset {"x"} with all-empty
// fields: 27 for combined and 26 for W3C.
TEST(LogFormat, NoCurrentLineGivesEmptyFields) {
  AnalyserFixture f;
  std::vector<std::string_view> parts = {"x"};
  f.analyser->GetLinePartsForCombinedFormat(parts);
  EXPECT_EQ(Strings(parts), Fields(27));
  f.analyser->GetLinePartsForW3C(parts);
  EXPECT_EQ(Strings(parts), Fields(26));
}

// Format names are matched with letter case counting. "ncsa format" matches no name, so the format
// stays NCSA from the previous call, and exactly one message goes to the sink.
TEST(LogFormat, SetLogFormatByName) {
  AnalyserFixture f;
  f.analyser->SetLogFormat(QStringLiteral("W3C Format"));
  EXPECT_EQ(f.analyser->myLogFormat, QXWebAnalyser::kFormatW3C);
  f.analyser->SetLogFormat(QStringLiteral("NCSA Format"));
  EXPECT_EQ(f.analyser->myLogFormat, QXWebAnalyser::kFormatNCSA);
  // Known names must set the format without reporting anything.
  EXPECT_TRUE(f.sink->messages.isEmpty());
  f.analyser->SetLogFormat(QStringLiteral("ncsa format"));
  EXPECT_EQ(f.analyser->myLogFormat, QXWebAnalyser::kFormatNCSA);
  EXPECT_EQ(f.sink->messages,
            QStringList{QStringLiteral("The selected logfile format isn't known to Plovar!\n\nPlease send a error/bug "
                                       "report to kolvane!")});
}

} // namespace
