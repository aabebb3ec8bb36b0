#include "details/QXDetaiLView.h"

#include "DetailsTestSupport.h"
#include "details/QXDetailListModel.h"
#include "details/QXDetailPrintLayout.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXCountDict.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <string>

namespace {

// Pages in a PDF file: its page objects.
int PdfPages(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return -1;
  const QByteArray pdf = file.readAll();
  int pages = 0;
  for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
    if (pdf.mid(at + 11, 1) != "s")
      ++pages;
  return pages;
}

class DetailPrintTest : public ::testing::Test {
protected:
  ~DetailPrintTest() override { delete window.data(); }

  void Open(int rows) {
    QXCountDictRef dict = QXCountDict::Create();
    for (int i = 0; i < rows; ++i)
      dict->Add("/page-" + std::to_string(i), double(i + 1));
    window = new QXDetaiLView;
    window->SetAnalyzerAndParent(QXWebAnalyser::Create(), nullptr);
    window->myResutsDict = dict;
    window->UpdateView();
  }

  // Prints onto A4 pages of 595 x 842 points; returns the pages the PDF holds.
  int PrintToPdf(int *reported = nullptr) {
    const QString path = dir.filePath(QStringLiteral("details.pdf"));
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    {
      QPainter g(&writer);
      const int pages = window->PrintAll(g, QSize(writer.width(), writer.height()), [&] { return writer.newPage(); });
      if (reported)
        *reported = pages;
    }
    return PdfPages(path);
  }

  // Rows on a full page, by the window's own table font.
  int RowsPerPage() {
    QFont font = window->font();
    font.setPixelSize(QXDetailPrintLayout::kTableTextSize);
    QPdfWriter probe(dir.filePath(QStringLiteral("probe.pdf")));
    probe.setResolution(72);
    const QFontMetrics metrics(font, &probe);
    const double height = metrics.height();
    const double empty = metrics.boundingRect(QRect(0, 0, 595 - 50, 0), Qt::TextWordWrap, QString()).height();
    return QXDetailPrintLayout::PageEnd(0, 1 << 20, QXDetailPrintLayout::TableTop(height, empty),
                                        QXDetailPrintLayout::RowPitch(height), 842);
  }

  QTemporaryDir dir;
  QPointer<QXDetaiLView> window;
};

} // namespace

TEST_F(DetailPrintTest, OnePageForOneRowOrAFullPageThenOneMorePerPage) {
  Open(1);
  const int perPage = RowsPerPage();
  ASSERT_GT(perPage, 20);
  int reported = 0;
  EXPECT_EQ(PrintToPdf(&reported), 1);
  EXPECT_EQ(reported, 1);
  const struct {
    int rows;
    int pages;
  } cases[] = {{perPage, 1}, {perPage + 1, 2}, {2 * perPage + 1, 3}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.rows);
    delete window.data();
    Open(c.rows);
    EXPECT_EQ(PrintToPdf(&reported), c.pages);
    EXPECT_EQ(reported, c.pages);
  }
}

TEST_F(DetailPrintTest, PrintsTheListAsItStandsAndLeavesItUnchanged) {
  QXCountDictRef dict = QXCountDict::Create(QXCountDict::KeyKind::Text, QXCountDict::Levels::Two);
  dict->Inner("a").Add(std::string_view("x"), 1);
  dict->Inner("b").Add(std::string_view("y"), 2);
  window = new QXDetaiLView;
  window->SetAnalyzerAndParent(QXWebAnalyser::Create(), nullptr);
  window->myResutsDict = dict;
  window->UpdateView();
  auto *list = window->findChild<QTreeView *>(QStringLiteral("MainListBox"));
  list->expand(list->model()->index(1, 0));
  // Folders, then the children of the expanded one only.
  const std::vector<QModelIndex> rows = window->Model()->ListedRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].data().toString(), QStringLiteral("y"));
  EXPECT_EQ(PrintToPdf(), 1);
  EXPECT_TRUE(list->isExpanded(list->model()->index(1, 0)));
  EXPECT_EQ(list->model()->rowCount(list->model()->index(1, 0)), 1);
}

TEST_F(DetailPrintTest, PageShorterThanItsHeaderStillPrintsARowPerPage) {
  Open(3);
  QImage page(400, 80, QImage::Format_RGB32);
  QPainter g(&page);
  int newPages = 0;
  EXPECT_EQ(window->PrintAll(g, page.size(), [&] { return ++newPages; }), 3);
  EXPECT_EQ(newPages, 2);
}
