/*
 * Restores and saves window places and sizes in the preference store, with saves batched. Each
 * save puts its key and value into one process-wide PendingWrites and restarts a single-shot
 * timer. FlushWindowGeometry writes the batch when the timer fires, when the application quits,
 * and before every restore, so a restore reads what was just saved. PlaceWatcher, which
 * RememberWindowPlace installs and the window owns, turns move and resize events of a shown window
 * into saves. Without an application instance, saves are written to the store at once.
 */
#include "app/shared/QXToolsWindows.h"

#include "app/shared/QXAppServices.h"
#include "app/shared/QXPreferenceStore.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

namespace QXTools {

namespace {

const QString kPositionPrefix = QStringLiteral("WindowPositionPrefix_");
const QString kSizePrefix = QStringLiteral("WindowSizePrefix_");

/// The values of the last saves, written together once the window has stopped moving.
struct PendingWrites {
  // A repeated key keeps its first position and takes the newest value, so one flush writes each
  // key once.
  std::vector<std::pair<QString, QString>> values; // key, value; in order of first save
  // Held in a QPointer because the application object owns the timer. The pointer reads as null
  // once the timer is destroyed, and a new timer is then created.
  QPointer<QTimer> timer;

  void Put(const QString &key, const QString &value) {
    for (auto &entry : values)
      if (entry.first == key) {
        entry.second = value;
        Restart();
        return;
      }
    values.emplace_back(key, value);
    Restart();
  }

  void Restart() {
    if (!timer) {
      // Created lazily with the application as parent. The aboutToQuit connection writes whatever
      // is still waiting when the program ends.
      timer = new QTimer(QCoreApplication::instance());
      timer->setSingleShot(true);
      timer->setInterval(kGeometryWriteDelayMs);
      QObject::connect(timer, &QTimer::timeout, timer, [] { FlushWindowGeometry(); });
      QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, timer,
                       [] { FlushWindowGeometry(); });
    }
    // Calling start() on a running timer restarts the full delay, so a stream of moves is written
    // 300 ms after the last one.
    timer->start();
  }
};

PendingWrites &pending() {
  static PendingWrites thePending;
  return thePending;
}

/// The two decimal integers of a stored "a,b" value; a missing or unreadable field reads as 0.
std::pair<int, int> ReadPair(const QString &value) {
  const QStringList fields = value.split(QLatin1Char(','));
  // "120,45" gives (120, 45) and "120" gives (120, 0). A field without a leading number gives 0.
  auto field = [&](int i) {
    if (i >= fields.size())
      return 0;
    // The number at the start of the field, as the store's numeric reading does.
    return QXValue(fields.at(i).trimmed()).ToInteger();
  };
  return {field(0), field(1)};
}

/// The stored text under `key`; empty when it is missing or there is no store.
QString StoredText(QXPreferenceStore *store, const QString &key) {
  const QXValue v = store->GetProperty(key);
  const QString text = v.ToText();
  // The store's text for a missing key becomes empty, so callers handle a single case.
  if (text == QLatin1String("- not found - "))
    return QString();
  return text;
}

void Save(const QString &key, int a, int b) {
  if (!QXAppServices::Preferences())
    return;
  const QString value = QString::number(a) + QLatin1Char(',') + QString::number(b);
  // Without a QCoreApplication no timer can run, so the value goes straight to the store.
  if (QCoreApplication::instance())
    pending().Put(key, value);
  else
    QXAppServices::Preferences()->SetProperty(key, value);
}

// A window whose minimum and maximum sizes are equal is fixed and keeps its own size.
bool IsResizable(const QWidget *window) {
  return window->minimumSize() != window->maximumSize();
}

class PlaceWatcher : public QObject {
public:
  PlaceWatcher(QWidget *window, QString postfix, WindowPlace what)
      : QObject(window), myPostfix(std::move(postfix)), myWhat(what) {}

  bool eventFilter(QObject *watched, QEvent *event) override {
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isVisible())
      return false; // placing a window before it shows is not a move by the user
    if (event->type() == QEvent::Move)
      SaveWindowPositionBasedOnPostfix(window, myPostfix);
    else if (event->type() == QEvent::Resize && myWhat == WindowPlace::PositionAndSize)
      SaveWindowSizeBasedOnPostfix(window, myPostfix);
    // Returning false lets the window handle every event as usual.
    return false;
  }

private:
  QString myPostfix;
  WindowPlace myWhat;
};

} // namespace

void SetWindowPositionBasedOnPostfix(QWidget *window, const QString &postfix) {
  QXPreferenceStore *store = QXAppServices::Preferences();
  if (!window || !store)
    return;
  FlushWindowGeometry(); // another window of this kind may have just moved
  const QString value = StoredText(store, kPositionPrefix + postfix);
  if (value.isEmpty())
    return;
  const auto [left, top] = ReadPair(value);
  // A zero in either coordinate means no usable place, so a window stored at "0,200" stays where
  // it is.
  if (left == 0 || top == 0)
    return;
  window->move(left, top);
}

void SetWindowSizeBasedOnPostfix(QWidget *window, const QString &postfix) {
  if (!window || !IsResizable(window))
    return;
  QXPreferenceStore *store = QXAppServices::Preferences();
  if (!store)
    return;
  FlushWindowGeometry();
  const QString value = StoredText(store, kSizePrefix + postfix);
  if (value.isEmpty())
    return;
  // Stored "100,80" with a minimum of 300 by 200 resizes to 300 by 200. The zero check below stops
  // a resize only when the minimum is zero too.
  auto [width, height] = ReadPair(value);
  if (width < window->minimumWidth())
    width = window->minimumWidth();
  if (height < window->minimumHeight())
    height = window->minimumHeight();
  if (width == 0 || height == 0)
    return;
  window->resize(width, height);
}

void SaveWindowPositionBasedOnPostfix(QWidget *window, const QString &postfix) {
  if (!window)
    return;
  Save(kPositionPrefix + postfix, window->x(), window->y());
}

void SaveWindowSizeBasedOnPostfix(QWidget *window, const QString &postfix) {
  if (!window)
    return;
  Save(kSizePrefix + postfix, window->width(), window->height());
}

void FlushWindowGeometry() {
  PendingWrites &p = pending();
  if (p.timer)
    p.timer->stop();
  // The batch is moved out before writing, so a save made during the writes starts a new batch.
  // clear() makes the moved-from vector definitely empty.
  auto values = std::move(p.values);
  p.values.clear();
  QXPreferenceStore *store = QXAppServices::Preferences();
  // With no store, the waiting values are dropped.
  if (!store)
    return;
  for (const auto &[key, value] : values)
    store->SetProperty(key, value);
}

void RememberWindowPlace(QWidget *window, const QString &postfix, WindowPlace what) {
  if (!window)
    return;
  SetWindowPositionBasedOnPostfix(window, postfix);
  if (what == WindowPlace::PositionAndSize)
    SetWindowSizeBasedOnPostfix(window, postfix);
  // The watcher is a child of the window and is deleted with it.
  window->installEventFilter(new PlaceWatcher(window, postfix, what));
}

} // namespace QXTools
