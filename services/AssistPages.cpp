/*
 * Keeps the assistant's page texts as a fixed table of UTF-16 heading and body pairs, handed out
 * as QStrings by page number counted from 1. Heading and Body share the same range check, so any
 * number outside 1 to kPageCount gives an empty string and never reads past the table. The table's
 * length is taken from kPageCount, so a new page means raising that constant in the header, since
 * an extra entry alone would not compile.
 */
#include "services/AssistPages.h"

#include <array>

namespace {

// Both pointers point at static zero-terminated literals that live for the whole program, so a
// Page never owns or frees its text.
struct Page {
  const char16_t *heading;
  const char16_t *body;
};

// Line breaks are the platform's line feed; paragraphs are parted by an empty line.
const std::array<Page, AssistPages::kPageCount> kPages = {{
    {u"Welcome to PlovarMac!", u"PlovarMac is a smart tool to analyze your web-server's logfiles to get more insight "
                               u"into the behaviour of your web-clients.\n"},
    {u"Getting started with a first log project",
     u"A project tells PlovarMac which log files to read and which reports to build. Each project window edits one "
     u"project; you may keep several open side by side.\n"
     u"\n"
     u"1. Add log files, or whole folders of them.\n"
     u"2. Choose the servers you want to include.\n"
     u"3. Exclude referrers and URLs you do not need.\n"
     u"4. Restrict the analysis to one period.\n"
     u"5. Switch on the reports you want.\n"
     u"\n"
     u"Save the project to reuse its settings next month.\n"
     u"\n"
     u"Plain and gzip-compressed logs are read alike; a file ending in \".gz\" is expanded on the fly."},
    {u"Selecting what gets counted",
     u"Special patterns sort requests, referrers and browser names into reports of your own. A pattern is a regular "
     u"expression with a result text; ready-made patterns are one click away.\n"
     u"\n"
     u"Exclusions keep your own pages, robots and test visits out of the counts, so the numbers show real visitors.\n"
     u"\n"
     u"The period limits an analysis to the days that matter, such as last month or a single campaign.\n"
     u"\n"
     u"All of these settings are stored with the project."},
    {u"Running an analysis, reading results",
     u"Choose Run Analysis from the Project menu. A progress window shows the files done, the bytes read and the file "
     u"being read; Cancel stops the run and keeps what was counted so far.\n"
     u"\n"
     u"When the run ends, a results window opens with a report tree on the left and the chosen report on the right, "
     u"with its totals close at hand.\n"
     u"\n"
     u"Charts show a report as bars, a pie or a line. The click-stream page shows which pages visitors saw just before "
     u"and just after a page.\n"
     u"\n"
     u"Details lists every entry of a report with filters and sorting, ready to print."},
    {u"Printing and keeping up",
     u"Print a whole report from the results window: a cover sheet, a table of contents and one page per chart. Page "
     u"Setup in the File menu sets the paper and the margins for every printout you make.\n"
     u"\n"
     u"Find Update in the Help menu compares your version with the newest one, shows its release notes and opens its "
     u"download page when there is a newer one.\n"
     u"\n"
     u"Send Feedback lets you tell us what works for you and what does not; we read every message. Keep Me Informed "
     u"prepares a short e-mail so that we can tell you about new releases.\n"
     u"\n"
     u"Enjoy PlovarMac, and thank you very much for using it!"},
}};

} // namespace

// Page numbers are shifted to array indexes: page 1 reads kPages[0] and page 5 reads kPages[4],
// while 0, 6 or a negative number returns an empty string.
QString AssistPages::Heading(int page) {
  if (page < 1 || page > kPageCount)
    return QString();
  // fromUtf16 with no length reads up to the literal's terminating zero and builds a new QString
  // from it.
  return QString::fromUtf16(kPages[page - 1].heading);
}

// Body follows the same rule as Heading, so page numbers outside the range also leave the text
// area blank.
QString AssistPages::Body(int page) {
  if (page < 1 || page > kPageCount)
    return QString();
  return QString::fromUtf16(kPages[page - 1].body);
}
