/*
 * Tests of the value containers: QXDictionary keeps insertion order and tells integer keys from
 * text keys, QXValue converts between nothing, integer, double, boolean, text and colour, QXArray
 * counts from one, and QXFileRef saves a path as wrapped base64 that resolves back only while the
 * file exists.
 */
#include "app/shared/QXArray.h"
#include "app/shared/QXDictionary.h"
#include "app/shared/QXFileRef.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>

TEST(QXDictionary, KeepsInsertionOrderAndReplacesInPlace) {
  QXDictionary d;
  d.SetValue("b", 1);
  d.SetValue(5, "five");
  d.SetValue("a", 2.5);
  // Setting an existing key replaces its value in place: "b" stays first and now holds true.
  d.SetValue("b", true);
  ASSERT_EQ(d.Count(), 3);
  EXPECT_EQ(d.Key(0), QXValue("b"));
  EXPECT_EQ(d.ValueAt(0), QXValue(true));
  EXPECT_EQ(d.Key(1), QXValue(5));
  EXPECT_EQ(d.Key(2), QXValue("a"));
}

TEST(QXDictionary, IntegerAndTextKeysDiffer) {
  QXDictionary d;
  d.SetValue(5, "int");
  EXPECT_TRUE(d.HasKey(5));
  EXPECT_FALSE(d.HasKey("5"));
  // Missing keys give an empty value, and Lookup gives the fallback instead.
  EXPECT_TRUE(d.Value("5").IsNothing());
  EXPECT_EQ(d.Lookup("5", "fallback").ToText(), QStringLiteral("fallback"));
}

TEST(QXDictionary, RemoveKeepsOrderAndIndex) {
  QXDictionary d;
  for (int i = 0; i < 5; ++i)
    d.SetValue(i, i * 10);
  EXPECT_TRUE(d.Remove(1));
  // A second Remove of the same key reports false.
  EXPECT_FALSE(d.Remove(1));
  ASSERT_EQ(d.Count(), 4);
  // After removing key 1 the later keys shift down, so index 1 holds key 2; Value(4) looks up key
  // 4 and gives 40.
  EXPECT_EQ(d.Key(1), QXValue(2));
  EXPECT_EQ(d.Value(4), QXValue(40));
  d.SetValue(1, 99);
  // A removed key set again goes to the end, at index 4.
  EXPECT_EQ(d.Key(4), QXValue(1));
}

TEST(QXDictionary, ObjectsAreSharedByReference) {
  auto inner = QXDictionary::Create();
  QXDictionary outer;
  outer.SetValue("inner", inner);
  inner->SetValue("x", 1);
  // The inner dictionary is held by reference, so a change made after inserting it shows through
  // outer.
  EXPECT_EQ(outer.Value("inner").Dictionary()->Value("x"), QXValue(1));
  EXPECT_EQ(outer.Value("inner"), QXValue(inner));
  // Dictionaries compare by identity: two empty ones are unequal.
  EXPECT_FALSE(QXValue(QXDictionary::Create()) == QXValue(QXDictionary::Create()));
}

TEST(QXValue, Conversions) {
  struct Row {
    const char *name;
    QXValue value;
    int32_t integer;
    double number;
    bool boolean;
    QString text;
  } rows[] = {
      {"nothing", QXValue(), 0, 0.0, false, QString()},
      {"integer", QXValue(-7), -7, -7.0, true, QStringLiteral("-7")},
      {"double", QXValue(2.5), 2, 2.5, true, QStringLiteral("2.5")},
      {"huge double saturates", QXValue(1e12), 2147483647, 1e12, true, QStringLiteral("1e+12")},
      {"text number", QXValue("12abc"), 12, 12.0, true, QStringLiteral("12abc")},
      {"text not number", QXValue("abc"), 0, 0.0, false, QStringLiteral("abc")},
      {"text true", QXValue("True"), 0, 0.0, true, QStringLiteral("True")},
      {"boolean", QXValue(true), 1, 1.0, true, QStringLiteral("True")},
      {"colour", QXValue(QXColor{0xFF0000}), 0xFF0000, 0.0, false, QStringLiteral("#FF0000")},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.value.ToInteger(), r.integer);
    EXPECT_DOUBLE_EQ(r.value.ToDouble(), r.number);
    EXPECT_EQ(r.value.ToBoolean(), r.boolean);
    EXPECT_EQ(r.value.ToText(), r.text);
  }
}

TEST(QXArray, CountsFromOne) {
  QXArray a;
  a.Append(1);
  a.Append("b");
  EXPECT_EQ(a.Count(), 2);
  EXPECT_EQ(a.Item(1), QXValue(1));
  EXPECT_EQ(a.Item(2), QXValue("b"));
  // Index 0 and an index past the end both give nothing.
  EXPECT_TRUE(a.Item(0).IsNothing());
  EXPECT_TRUE(a.Item(3).IsNothing());
}

TEST(QXFileRef, SavedDataRoundTripsAndChecksExistence) {
  TempDir dir;
  // A name of over 100 characters makes the base64 long enough to be wrapped.
  const QString path = dir.write(QStringLiteral("a log with a long name ") + QString(80, QLatin1Char('x')) +
                                     QStringLiteral(".log"),
                                 "x");
  QXFileRef ref(path);
  const QString b64 = ref.SavedDataBase64();
  for (const QString &line : b64.split(QLatin1Char('\n')))
    EXPECT_LE(line.size(), 76);
  EXPECT_GT(b64.count(QLatin1Char('\n')), 0);
  auto back = QXFileRef::ResolveBase64(b64);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Path(), path);
  QFile::remove(path);
  // Once the file is removed the saved data no longer resolves, and a relative path never does.
  EXPECT_FALSE(QXFileRef::ResolveBase64(b64));
  EXPECT_FALSE(QXFileRef::Resolve("relative/path"));
}
