/*
 * Holds the predefined special patterns as constant tables, one array per category, and hands them
 * to the analyser. `Rows` maps a category to its array, `RowsForSelection` gathers the rows of the
 * ticked categories in enum order, and `AddToAnalyser` passes each row's seven values to
 * `QXWebAnalyser::AddSpecialPattern`. Rows are aggregate-initialised from string literals, so
 * every pointer refers to static storage that lives for the whole program. The REQ, REF and BRO
 * macros fill the three trailing switches and are undefined once the tables end.
 */
#include "dialogs/QXPredefinedPatterns.h"

#include "engine/QXWebAnalyser.h"

#include <QString>

namespace {

using Row = QXPredefinedPatterns::Row;

// The three switches (requested URLs, referrers, browser identifications): one is on per row.
#define REQ true, false, false
// Each macro expands to the last three Row fields in declaration order: applyToRequests,
// applyToReferrers, applyToBrowsers.
#define REF false, true, false
#define BRO false, false, true

// Each pattern needs a "/" before a name with the extension and allows anything after it; the
// capture is not used, since every result is a fixed label. "htm[l]?" takes both .htm and .html,
// and "jp[e]?g" both .jpg and .jpeg.
const Row kFileTypesRows[] = {
    {"PHP ", "File Types", R"(.*/(.*\.php).*)", " PHP ", REQ},
    {"HTML", "File Types", R"(.*/(.*\.htm[l]?).*)", " HTML", REQ},
    {"Java Server Pages", "File Types", R"(.*/(.*\.jsp).*)", " Java Server Pages", REQ},
    {"CSS", "File Types", R"(.*/(.*\.css).*)", " CSS", REQ},
    {"JavaScript", "File Types", R"(.*/(.*\.js).*)", " JavaScript", REQ},
    {"PNG", "File Types", R"(.*/(.*\.png).*)", " PNG", REQ},
    {"JPG", "File Types", R"(.*/(.*\.jp[e]?g).*)", " JPG", REQ},
    {"GIF", "File Types", R"(.*/(.*\.gif).*)", " GIF", REQ},
    {"MS Word", "File Types", R"(.*/(.*\.doc).*)", " MS Word", REQ},
    {"MS Excel", "File Types", R"(.*/(.*\.xls).*)", " MS Excel", REQ},
    {"PDF", "File Types", R"(.*/(.*\.pdf).*)", " PDF", REQ},
    {"SIT", "File Types", R"(.*/(.*\.sit).*)", " SIT", REQ},
    {"ZIP", "File Types", R"(.*/(.*\.zip).*)", " ZIP", REQ},
    {"DMG", "File Types", R"(.*/(.*\.dmg).*)", " DMG", REQ},
};

// The referrer rows match host names of outside services: ".*", a host fragment with escaped
// dots, then either ".*" or a tail that captures the rest of the host name.
const Row kSearchEnginesRows[] = {
    {"Google", "Google Index Hits", R"(.*googlebot.*)", " #date# ", BRO},
    {"Search Engine", "Search Engine Visits [robots.txt]", R"(.*(robots\.txt).*)", R"(Retrieved  '\1' )", REQ},
    {"Search Engine", "Google sitemap reads [sitemap.xml]", R"(.*(sitemap\.xml).*)", R"(Retrieved '\1' )", REQ},
    {"Search Engine", "Google sitemap reads [sitemap.xml]", R"(.*(sitemap\.xml\.gz).*)", R"(Retrieved  '\1' )", REQ},
    {"Search Engine Forward", "Search Engine Forwards", R"(.*suche\.aol\.de.*)", " From AOL Germany ", REF},
    {"Search Engine Forward", "Search Engine Forwards", R"(.*suche\.web\.de.*)", " From WEB.DE ", REF},
    {"Search Engine Forward", "Search Engine Forwards", R"(.*pesquisa\.iol\.([a-zA-Z0-9.]*).*)", R"( From IOL '\1' )",
     REF},
    // The result names a group the pattern lacks: it expands to the empty text.
    {"Search Engine Forward", "Search Engine Forwards", R"(.*\.a9\.com.*)", R"( From A9 '\1' )", REF},
    {"Search Engine Forward", "Search Engine Forwards", R"(.*\.msn\.([a-zA-Z0-9.]*).*)", R"( From MSN '\1' )", REF},
    {"Search Engine Forward", "Search Engine Forwards", R"(.*\.google\.([a-zA-Z0-9.]*).*)", R"( From Google '\1' )",
     REF},
    {"Search Engine Forward", "Search Engine Forwards", R"(.*groups-beta\.google\.([a-zA-Z0-9.]*).*)",
     R"( From Google Groups '\1' )", REF},
    {"Search Engine Forward", "Search Engine Forwards", R"(.*froogle\.google\.([a-zA-Z0-9.]*).*)",
     R"( From Froogle '\1')", REF},
};

// Both rows have the same pattern, so each matching referrer counts in both sections: once under
// its captured domain tail, once with the " #date# " result.
const Row kAdWordsRows[] = {
    {"AddWord", "AdWord per Domain", R"(.*\.googlesyndication\.([a-zA-Z0-9.]*).*)", R"( AdWords '\1' )", REF},
    {"AddWord", "AdWord Forwards", R"(.*\.googlesyndication\.([a-zA-Z0-9.]*).*)", " #date# ", REF},
};

// The code is spliced in by literal concatenation, so it must be a string literal:
// LANGUAGE("de-de", ...) yields ".*[^a-zA-Z](de-de)[^a-zA-Z].*". The guards demand a non-letter on
// both sides, so a code at the very start or end of the text does not match.
#define LANGUAGE(code, result)                                                                                         \
  { "Languages", "Visitor Languages", ".*[^a-zA-Z](" code ")[^a-zA-Z].*", result, BRO }

// The first row captures any letter pair, hyphen, letter pair and counts it by itself; the
// LANGUAGE rows give fixed names to particular codes, so one text can count in both sections.
const Row kLanguagesRows[] = {
    {"Locales", "Visitor Countries", R"(.*[^a-zA-Z]([a-zA-Z][a-zA-Z]-[a-zA-Z][a-zA-Z])[^a-zA-Z].*)", R"( \1)", BRO},
    LANGUAGE("da-dk", " Danish/Danmark"),
    LANGUAGE("hu-hu", " Hungarian/Hungary"),
    LANGUAGE("de-de", " German/Germany"),
    LANGUAGE("de-at", " German/Austria"),
    LANGUAGE("de-ch", " German/Swiss"),
    LANGUAGE("en-us", " English/USA"),
    LANGUAGE("en-au", " English/Australia"),
    LANGUAGE("en-gb", " English/Great Britain"),
    LANGUAGE("pt-pt", " Portuguese/Portugue"),
    LANGUAGE("pt-br", " Portuguese/Brasilia"),
    LANGUAGE("sv-se", " Swedish/Svenska"),
    LANGUAGE("zh-cn", " Chinese/China"),
    LANGUAGE("fr-fr", " French/France"),
    LANGUAGE("ja-jp", " Japanese/Japan"),
    LANGUAGE("it-it", " Italian/Italy"),
    LANGUAGE("is-is", " Icelandish/Iceland"),
    LANGUAGE("es-es", " Spanish/Spain"),
    LANGUAGE("cs-cz", " Czech/Czech Republic"),
    LANGUAGE("ru-ru", " Russian/Russia"),
    LANGUAGE("ca-es", " Canadian/Canada"),
    LANGUAGE("nk-[a-zA-Z][a-zA-Z]", R"( Netherlands [\1])"),
    LANGUAGE("ko-kr", " Korean/Koera]"),
};
#undef LANGUAGE

// The results begin with two blanks; rows 6 and 7 count under a section of their own (with a
// full stop).
const Row kSystemsRows[] = {
    {"Systems", "Operating Systems", R"(.*Windows NT 5\.1.*)", "  Windows XP", BRO},
    {"Systems", "Operating Systems", R"(.*Windows NT 5\.0.*)", "  Windows 2000", BRO},
    {"Systems", "Operating Systems", R"(.*Windows 95.*)", "  Windows 95", BRO},
    {"Systems", "Operating Systems", R"(.*Windows 98.*)", "  Windows 98", BRO},
    {"Systems", "Operating Systems", R"(.*AIX.*)", "  IBM AIX", BRO},
    {"Systems", "Operating Systems.", R"(.*Solaris.*)", "  Sun Solaris", BRO},
    {"Systems", "Operating Systems.", R"(.*BeOS.*)", "  BeOS", BRO},
    {"Systems", "Operating Systems", R"(.*HP-UX.*)", "  HP-UX", BRO},
    {"Systems", "Operating Systems", R"(.*Mac OS X.*)", "  Mac OS X", BRO},
    {"Systems", "Operating Systems", R"(.*Mac_PowerPC.*)", "  MacOS 9", BRO},
    {"Systems", "Operating Systems", R"(.*Linux.*)", "  Linux", BRO},
};

// ".*" matches every browser text, so every hit counts in the first row. For "/docs/img/x.png" the
// subdirectory row captures "docs/img" between the first and the last "/"; the root row matches
// any text with a "/" followed by at least one character.
const Row kHitsPerDayRows[] = {
    {"Hits", "Hits per Day", R"(.*)", " #date# ", BRO},
    {"Subdirectories ", "Directories", R"([^/]*/(.+)/[^/]*)", R"( \1)", REQ},
    {"Root Directory ", "Directories", R"([^/]*/(.+)[^/]*)", " /", REQ},
};
#undef REQ
#undef REF
#undef BRO

} // namespace

// Each array converts to a span of its full length; `kCategoryCount` and any value outside the
// enum give an empty span.
std::span<const Row> QXPredefinedPatterns::Rows(Category category) {
  switch (category) {
  case kFileTypes:
    return kFileTypesRows;
  case kSearchEngines:
    return kSearchEnginesRows;
  case kAdWords:
    return kAdWordsRows;
  case kLanguages:
    return kLanguagesRows;
  case kSystems:
    return kSystemsRows;
  case kHitsPerDay:
    return kHitsPerDayRows;
  case kCategoryCount:
    break;
  }
  return {};
}

// The order follows the enum, not the order of the check boxes; the pointers point into the static
// tables and never dangle.
std::vector<const Row *> QXPredefinedPatterns::RowsForSelection(const bool (&ticked)[kCategoryCount]) {
  std::vector<const Row *> rows;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (!ticked[c])
      continue;
    for (const Row &row : Rows(Category(c)))
      rows.push_back(&row);
  }
  return rows;
}

// Each text is converted as Latin-1 before it reaches the analyser.
void QXPredefinedPatterns::AddToAnalyser(QXWebAnalyser &analyser, const bool (&ticked)[kCategoryCount]) {
  for (const Row *row : RowsForSelection(ticked))
    analyser.AddSpecialPattern(QString::fromLatin1(row->name), QString::fromLatin1(row->section),
                               QString::fromLatin1(row->pattern), QString::fromLatin1(row->result),
                               row->applyToRequests, row->applyToReferrers, row->applyToBrowsers);
}
