#pragma once

#include <QString>
#include <QStringList>

/// The in-memory message log: entries of a section, a message and the local time they were
/// added ("yyyy-MM-dd HH:mm:ss"), kept in three parallel lists aligned by index. Used on the
/// user-interface thread only.
class QXLogger {
public:
  void AddEntry(const QString &message);
  void AddEntry(const QString &section, const QString &message);
  void CleanLog();
  /// Points the three variables at the logger's own lists (not copies): later entries and a
  /// later `CleanLog` show through them. Callers must not change the lists.
  void GetAll(const QStringList *&times, const QStringList *&sections, const QStringList *&messages) const;

  int Count() const { return int(myMessage.size()); }

private:
  QStringList mySection;
  QStringList myMessage;
  QStringList myTime;
};
