/*
 * Keeps an in-memory log in three parallel lists of time, section and message. Each AddEntry
 * appends to all three and CleanLog empties all three, so one index names one entry.
 */
#include "app/shared/QXLogger.h"

#include <QDateTime>

void QXLogger::AddEntry(const QString &message) {
  // An entry with no section is stored with an empty section text, which keeps the three lists the
  // same length.
  AddEntry(QString(), message);
}

void QXLogger::AddEntry(const QString &section, const QString &message) {
  myMessage.append(message);
  mySection.append(section);
  myTime.append(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void QXLogger::CleanLog() {
  myTime.clear();
  mySection.clear();
  myMessage.clear();
}

void QXLogger::GetAll(const QStringList *&times, const QStringList *&sections, const QStringList *&messages) const {
  times = &myTime;
  sections = &mySection;
  messages = &myMessage;
}
