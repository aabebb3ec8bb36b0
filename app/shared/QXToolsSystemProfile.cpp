/*
 * Builds the plain-text system profile used in bug reports. QXSystemFacts::Current gathers version
 * numbers, the program's name and path, resident memory, network interfaces and serial ports from
 * the Qt application, QSysInfo and Linux /proc and /sys files. Facts that have no Linux source get
 * fixed values. FillSystemData then writes the facts as headed sections of labelled lines and
 * passes both paths through WithoutHome, so the home folder shows as "~". Because the steps are
 * split, the text can also be produced from any chosen facts, while the parameterless overload
 * simply joins the two steps.
 */
#include "app/shared/QXToolsSystemProfile.h"

#include "app/shared/QXToolsFormat.h"
#include "platform/AppVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>

namespace {

// Replaces a leading home folder with "~", but only at a folder boundary. With home "/home/u",
// "/home/u/bin/app" gives "~/bin/app", while "/home/users/app" stays as it is. An empty or root
// home is left alone, because every absolute path would otherwise match it.
QString WithoutHome(const QString &path) {
  const QString home = QDir::homePath();
  if (home.isEmpty() || home == QLatin1String("/"))
    return path;
  if (path == home)
    return QStringLiteral("~");
  if (path.startsWith(home + QLatin1Char('/')))
    return QLatin1Char('~') + path.mid(home.size());
  return path;
}

// A missing or unreadable file gives an empty array, which the callers below treat as having no
// lines.
QByteArray ReadProc(const char *path) {
  QFile file(QString::fromLatin1(path));
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

// Resident memory of this process in bytes, none when /proc does not tell.
std::optional<int64_t> ResidentBytes() {
  // The line reads like "VmRSS:   1234 kB". After the six-character label, simplified() collapses
  // the blanks, so the first field is the size in KiB: 1234 gives 1,263,616 bytes.
  for (const QByteArray &line : ReadProc("/proc/self/status").split('\n')) {
    if (!line.startsWith("VmRSS:"))
      continue;
    const QList<QByteArray> parts = line.mid(6).simplified().split(' ');
    bool ok = false;
    const qint64 kib = parts.value(0).toLongLong(&ok);
    if (ok)
      return int64_t(kib) * 1024;
  }
  return std::nullopt;
}

// Interface names from /proc/net/dev (two heading lines, then "name: counters").
QStringList NetworkInterfaces() {
  QStringList names;
  const QList<QByteArray> lines = ReadProc("/proc/net/dev").split('\n');
  // Starts at index 2 to skip the two heading lines. The empty piece after the final line feed has
  // no colon and is dropped.
  for (qsizetype i = 2; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0)
      names.append(QString::fromLatin1(lines[i].left(colon).trimmed()));
  }
  return names;
}

// Serial ports backed by a device (the kernel lists ttyS0..ttyS31 whether or not they exist).
int32_t SerialPorts() {
  const QDir ttys(QStringLiteral("/sys/class/tty"));
  int32_t count = 0;
  for (const QString &name :
       ttys.entryList({QStringLiteral("ttyS*"), QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")},
                      QDir::AllEntries | QDir::System)) {
    // A matching entry counts only when sysfs gives it a device/driver link.
    const QFileInfo driver(ttys.filePath(name + QStringLiteral("/device/driver")));
    const QFileInfo port(ttys.filePath(name + QStringLiteral("/type")));
    if (!driver.exists())
      continue;
    // A legacy 8250 slot without hardware reports type 0.
    if (name.startsWith(QLatin1String("ttyS")) && port.exists()) {
      QFile type(port.filePath());
      // A type file that cannot be opened leaves the port counted.
      if (type.open(QIODevice::ReadOnly) && type.readAll().trimmed() == "0")
        continue;
    }
    ++count;
  }
  return count;
}

void Append(QString &text, const QString &line) {
  text += line;
  text += QLatin1Char('\n');
}

void AppendSection(QString &text, const char *heading) {
  text += QLatin1Char('\n');
  text += QLatin1String(heading);
  text += QLatin1String("\n\n");
}

QString Num(int64_t n) {
  return QString::number(n);
}

} // namespace

// Fields without a Linux source keep fixed values: region and keyboard script 0, menu bar present,
// and both reachability flags false.
QXSystemFacts QXSystemFacts::Current() {
  QXSystemFacts facts;
  const AppVersionInfo version = AppVersion::info();
  facts.majorVersion = version.major;
  facts.minorVersion = version.minor;
  facts.bugVersion = version.bug;
  facts.nonReleaseVersion = version.nonRelease;
  facts.stageCode = AppVersion::stageCode(version.stage);
  const QString program = QCoreApplication::applicationFilePath();
  // Only the program's own name: arguments may carry paths and names of the user's files.
  facts.commandLine = QFileInfo(program).fileName();
  facts.executableDisplayName = QCoreApplication::applicationName();
  // Taken from the same file name as commandLine, so the two fields are always equal.
  facts.executableName = QFileInfo(program).fileName();
  facts.executablePath = program;
  facts.shortVersion = AppVersion::shortVersion();
  facts.longVersion = AppVersion::longVersion();
  facts.packageInfo = QStringLiteral("APPLplvM");
  facts.regionCode = 0;
  facts.hasMenuBar = true;
  // The object count is always 0. When no VmRSS line is found, runtime stays empty and the report
  // prints "Runtime  : Not defined".
  if (const auto bytes = ResidentBytes())
    facts.runtime = Runtime{0, *bytes};
  facts.operatingSystem = QSysInfo::prettyProductName();
  facts.runtimeMode1 = QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
  facts.runtimeMode2 = QStringLiteral("Qt ") + QString::fromLatin1(qVersion());
  facts.cpu = QSysInfo::currentCpuArchitecture();
  facts.keyboardScript = 0;
  const QStringList interfaces = NetworkInterfaces();
  facts.nicCount = int32_t(interfaces.size());
  facts.serialCount = SerialPorts();
  // 1 when any interface name begins with "ppp", otherwise 0.
  facts.pppStatus = interfaces.filter(QRegularExpression(QStringLiteral("^ppp"))).isEmpty() ? 0 : 1;
  facts.quickTimeReachable = false;
  facts.addressBookReachable = false;
  return facts;
}

namespace QXTools {

// Each section opens with a blank line, its heading and another blank line. The order of the
// Append calls is the order of the report's lines.
QString FillSystemData(const QXSystemFacts &f) {
  QString t;
  AppendSection(t, "- Application specific");
  // The multi-argument arg fills %1 to %5 in one pass, so no value can be mistaken for a
  // placeholder. Version 2.1 with bug 3 prints "Version 2.1 [ BV : 3, NV : 0, SC : …]".
  Append(t, QStringLiteral("PlovaMac, Version %1.%2 [ BV : %3, NV : %4, SC : %5 ]")
                .arg(Num(f.majorVersion), Num(f.minorVersion), Num(f.bugVersion), Num(f.nonReleaseVersion),
                     Num(f.stageCode)));
  Append(t, QStringLiteral("Cmd : ") + WithoutHome(f.commandLine));
  Append(t, QStringLiteral("Executable Display Name : ") + f.executableDisplayName);
  Append(t, QStringLiteral("Executable Name : ") + f.executableName);
  Append(t, QStringLiteral("Executable Path : ") + WithoutHome(f.executablePath));
  Append(t, QStringLiteral("LongVersion : ") + f.longVersion);
  Append(t, QStringLiteral("Short Version : ") + f.shortVersion);
  Append(t, QStringLiteral("PackageInfo : ") + f.packageInfo);
  Append(t, QStringLiteral("Region Code : ") + Num(f.regionCode));
  Append(t, QStringLiteral("App Locale : EN"));
  Append(t, f.hasMenuBar ? QStringLiteral("Menu Bar : Defined") : QStringLiteral("Menu Bar : Undefined"));

  AppendSection(t, "- Application Runtime");
  if (f.runtime) {
    Append(t, QStringLiteral("Object Count: ") + Num(f.runtime->objectCount));
    // The mask groups thousands, so 1,263,616 bytes prints as "1,263,616". Digits beyond the
    // mask's 15 places go into its leftmost place.
    Append(t, QStringLiteral("Memory Used: ") +
                  Format(double(f.runtime->memoryUsed), QStringLiteral("###,###,###,###,###")));
  } else {
    Append(t, QStringLiteral("Runtime  : Not defined"));
  }

  AppendSection(t, "- Operating System");
  Append(t, QStringLiteral("OS : ") + f.operatingSystem);
  Append(t, QStringLiteral("Runtime Mode : ") + f.runtimeMode1);
  Append(t, QStringLiteral("Runtime Mode : ") + f.runtimeMode2);
  Append(t, QStringLiteral("Has GUI : Yes"));
  Append(t, QStringLiteral("CPU : ") + f.cpu);
  Append(t, QStringLiteral("Keyboard Script : ") + Num(f.keyboardScript));

  AppendSection(t, "- Network related");
  Append(t, QStringLiteral("NIC Count : ") + Num(f.nicCount));
  Append(t, QStringLiteral("Serial Count : ") + Num(f.serialCount));
  Append(t, QStringLiteral("PPP Status : ") + Num(f.pppStatus));

  AppendSection(t, "- Quitcktime");
  Append(t, f.quickTimeReachable ? QStringLiteral("QT Access : OK") : QStringLiteral("QT Access : Failed"));

  AppendSection(t, "- OS X specific");
  Append(t,
         f.addressBookReachable ? QStringLiteral("Has Address Book : Yes") : QStringLiteral("Has Address Book : No"));
  return t;
}

QString FillSystemData() {
  return FillSystemData(QXSystemFacts::Current());
}

} // namespace QXTools
