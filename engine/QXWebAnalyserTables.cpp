// The fixed tables of the analyser: status-code descriptions and time zones.
#include "engine/QXWebAnalyser.h"

#include "app/shared/QXDictionary.h"

namespace {

// Each row is a status code, then " - ", then its description. DescribeHTTPResult splits each row
// at the first " - " and stores the rest under the code, so "401.1 - Logon failed..." gives the
// key "401.1". Sub-status rows such as "403.14" are keys of their own and match only their exact
// text.
const char *const kStatusRows[] = {
    "100 - Informational : Cotinue",
    "101 - Informational : Informational",
    "200 - Success : OK",
    "201 - Success : Created",
    "202 - Success : Accepted",
    "203 - Success : Not-Authorized",
    "204 - Success : No Contemt",
    "205 - Success : Reset Content",
    "206 - Success : Partial Content",
    "300 - Redirection : Multiple Choices",
    "301 - Redirection : Moved Permanently",
    "302 - Redirection : Moved Termporarily",
    "303 - Redirection : See Other",
    "304 - Redirection : Not Modified",
    "305 - Redirection : Use Proxy",
    "400 - Request Incomplete : Bad Request",
    "401 - Request Incomplete : Unauthorized",
    "401.1 - Logon failed. (Anmeldung fehlgeschlagen.)",
    "401.2 - Logon failed due to server configuration.",
    "401.3 - Unauthorized due to ACL on resource.",
    "401.4 - Authorization failed by filter.",
    "401.5 - Authorization failed by ISAPI/CGI application.",
    "401.7 - Access denied by URL authorization policy on the Web server.",
    "402 - Request Incomplete : Payment Required",
    "403 - Request Incomplete : Forbidden",
    "403.1 - Execute access forbidden.",
    "403.2 - Read access forbidden.",
    "403.3 - Write access forbidden.",
    "403.4 - SSL required.",
    "403.5 - SSL 128 required.",
    "403.6 - IP address rejected.",
    "403.7 - Client certificate required.",
    "403.8 - Site access denied.",
    "403.9 - Too many users.",
    "403.10 - Invalid configuration.",
    "403.11 - Password change.",
    "403.12 - Mapper denied access.",
    "403.13 - Client certificate revoked.",
    "403.14 - Directory listing denied.",
    "403.15 - Client Access Licenses exceeded.",
    "403.16 - Client certificate is untrusted or invalid.",
    "403.17 - Client certificate has expired or is not yet valid.",
    "403.18 - Cannot execute requested URL in the current application pool.",
    "403.19 - Cannot execute CGIs for the client in this application pool.",
    "403.20 - Passport logon failed.",
    "404 - Request Incomplete : Not Found",
    "404.0 - (None) / File or directory not found.",
    "404.1 - Web site not accessible on the requested port.",
    "404.2 - Web service extension lockdown policy prevents this request.",
    "404.3 - MIME map policy prevents this request.",
    "405 - Request Incomplete : Method not Allowed",
    "406 - Request Incomplete : Not Acceptable",
    "407 - Request Incomplete : Proxy Authorization Required",
    "408 - Request Incomplete : Request Time-out",
    "409 - Request Incomplete : Conflict",
    "410 - Request Incomplete : Gone",
    "411 - Request Incomplete : Length Required",
    "412 - Request Incomplete : Precondition Failed",
    "413 - Request Incomplete : Request Entitiy Too Large",
    "414 - Request Incomplete : Request-URI Too Long",
    "415 - Request Incomplete : Unsupported Media Type",
    "500 - Server Errors : Internal Server Error",
    "500.12 - Application is busy restarting on the Web server.",
    "500.13 - Web server is too busy.",
    "500.15 - Direct requests for Global.asa are not allowed.",
    "500.16 - UNC authorization credentials incorrect.",
    "500.18 - URL authorization store cannot be opened.",
    "500.100 - Internal ASP error.",
    "501 - Server Errors : Not Implemented",
    "502 - Server Errors : Bad Gateway",
    "502.1 - CGI application timeout.",
    "502.2 - Error in CGI application.",
    "503 - Server Errors : Service Unavailable",
    "504 - Server Errors : Gateway Time-Out",
    "505 - Server Errors : HTTP Server Not Supported",
};

// One time zone row, which FilleTimeZonesDict passes to AddOneTimeZone to store name, region and
// offset under the abbreviation.
struct TimeZoneRow {
  // This is the dictionary key; the same abbreviation can appear in more than one row.
  const char *abbreviation;
  // The name is converted with QString::fromUtf8. Accented letters are written as hex byte
  // escapes, and the literal is split right after them because a following "e" is a hex digit and
  // would otherwise be read into the escape.
  const char *name; // UTF-8
  // Free text shown after the name, such as Europe or Military.
  const char *region;
  // Whole hours from UTC, negative to the west.
  int32_t offset;
};

// FilleTimeZonesDict reads this table in order. For abbreviations listed twice, such as CDT, CST,
// EDT and EST for Australia and North America, both rows reach AddOneTimeZone under the same key,
// Australia first.
const TimeZoneRow kTimeZones[] = {
    {"A", "Alpha Time Zone", "Military", 1},
    {"ACDT", "Australian Central Daylight Time", "Australia", 10},
    {"ACST", "Australian Central Standard Time", "Australia", 9},
    {"ADT", "Atlantic Daylight Time", "North America", -3},
    {"AEDT", "Australian Eastern Daylight Time", "Australia", 11},
    {"AEST", "Australian Eastern Standard Time", "Australia", 10},
    {"AKDT", "Alaska Daylight Time", "North America", -8},
    {"AKST", "Alaska Standard Time", "North America", -9},
    {"AST", "Atlantic Standard Time", "North America", -4},
    {"AWST", "Australian Western Standard Time", "Australia", 8},
    {"B", "Bravo Time Zone", "Military", 2},
    {"BST", "British Summer Time", "Europe", 1},
    {"C", "Charlie Time Zone", "Military", 3},
    {"CDT", "Central Daylight Time", "Australia", 10},
    {"CDT", "Central Daylight Time", "North America", -5},
    {"CEST", "Central European Summer Time", "Europe", 2},
    {"CET", "Central European Time", "Europe", 1},
    {"CST", "Central Standard Time", "Australia", 9},
    {"CST", "Central Standard Time", "North America", -6},
    {"CXT", "Christmas Island Time", "Australia", 7},
    {"D", "Delta Time Zone", "Military", 4},
    {"E", "Echo Time Zone", "Military", 5},
    {"EDT", "Eastern Daylight Time", "Australia", 11},
    {"EDT", "Eastern Daylight Time", "North America", -4},
    {"EEST", "Eastern European Summer Time", "Europe", 3},
    {"EET", "Eastern European Time", "Europe", 2},
    {"EST", "Eastern Standard Time", "Australia", 10},
    {"EST", "Eastern Standard Time", "North America", -5},
    {"F", "Foxtrot Time Zone", "Military", 6},
    {"G", "Golf Time Zone", "Military", 7},
    {"GMT", "Greenwich Mean Time", "Europe", 0},
    {"H", "Hotel Time Zone", "Military", 8},
    {"HAA",
     "Heure Avanc\xc3\xa9"
     "e de l'Atlantique",
     "North America", -3},
    {"HAC",
     "Heure Avanc\xc3\xa9"
     "e du Centre",
     "North America", -5},
    {"HADT", "Hawaii-Aleutian Daylight Time", "North America", -9},
    {"HAE",
     "Heure Avanc\xc3\xa9"
     "e de l'Est",
     "North America", -4},
    {"HAP",
     "Heure Avanc\xc3\xa9"
     "e du Pacifique",
     "North America", -7},
    {"HAR",
     "Heure Avanc\xc3\xa9"
     "e des Rocheuse",
     "North America", -6},
    {"HAST", "Hawaii-Aleutian Standard Time", "North America", -10},
    {"HAT",
     "Heure Avanc\xc3\xa9"
     "e de Terre-Neuve",
     "North America", -2},
    {"HAY",
     "Heure Avanc\xc3\xa9"
     "e du Yukon",
     "North America", -8},
    {"HNA", "Heure Normale de l'Atlantique", "North America", -4},
    {"HNC", "Heure Normale du Centre", "North America", -6},
    {"HNE", "Heure Normale de l'Est", "North America", -5},
    {"HNP", "Heure Normale du Pacifique", "North America", -8},
    {"HNR", "Heure Normale des Rocheuses", "North America", -7},
    {"HNT", "Heure Normale de Terre-Neuve", "North America", -3},
    {"HNY", "Heure Normale du Yukon", "North America", -9},
    {"I", "India Time Zone", "Military", 9},
    {"IST", "Irish Summer Time", "Europe", 1},
    {"K", "Kilo Time Zone", "Military", 10},
    {"L", "Lima Time Zone", "Military", 11},
    {"M", "Mike Time Zone", "Military", 12},
    {"MDT", "Mountain Daylight Time", "North America", -6},
    {"MESZ", "Mitteleurop\xc3\xa4ische Sommerzeit", "Europe", 2},
    {"MEZ", "Mitteleurop\xc3\xa4ische Zeit", "Europe", 1},
    {"MST", "Mountain Standard Time", "North America", -7},
    {"N", "November Time Zone", "Military", -1},
    {"NDT", "Newfoundland Daylight Time", "North America", -2},
    {"NFT", "Norfolk (Island) Time", "Australia", -11},
    {"NST", "Newfoundland Standard Time", "North America", -3},
    {"O", "Oscar Time Zone", "Military", -2},
    {"P", "Papa Time Zone", "Military", -3},
    {"PDT", "Pacific Daylight Time", "North America", -7},
    {"PST", "Pacific Standard Time", "North America", -8},
    {"Q", "Quebec Time Zone", "Military", -4},
    {"R", "Romeo Time Zone", "Military", -5},
    {"S", "Sierra Time Zone", "Military", -6},
    {"T", "Tango Time Zone", "Military", -7},
    {"U", "Uniform Time Zone", "Military", -8},
    {"UTC", "Coordinated Universal Time", "Europe", 0},
    {"V", "Victor Time Zone", "Military", -9},
    {"W", "Whiskey Time Zone", "Military", -10},
    {"WEST", "Western European Summer Time", "Europe", 1},
    {"WET", "Western European Time", "Europe", 0},
    {"WST", "Western Standard Time", "Australia", 8},
    {"X", "X-ray Time Zone", "Military", -11},
    {"Y", "Yankee Time Zone", "Military", -12},
    {"Z", "Zulu Time Zone", "Military", 0},
    {"xxx", "xxx", "xxx", 1},
    {"xxx", "xxx", "xxx", 1},
    {"xxx", "xxx", "xxx", 1},
};

} // namespace

// Returns the code followed by " : " and its description: "200" gives "200 : Success : OK". The
// table is parsed into myPreparedHTTPMessages on the first call only and reused afterwards.
QString QXWebAnalyser::DescribeHTTPResult(const QString &code) {
  // The dictionary stays null until a status code is first described.
  if (!myPreparedHTTPMessages) {
    myPreparedHTTPMessages = QXDictionary::Create();
    // Only the first " - " in a row is used to split it, so any later one stays in the
    // description.
    const QString separator = QStringLiteral(" - ");
    for (const char *row : kStatusRows) {
      // The rows are plain ASCII, so the Latin-1 conversion keeps them unchanged.
      const QString text = QString::fromLatin1(row);
      const qsizetype at = text.indexOf(separator);
      // The key is the text before the separator and the value is the text after it: "403.4 - SSL
      // required." stores "SSL required." under "403.4".
      myPreparedHTTPMessages->SetValue(text.left(at), text.mid(at + separator.size()));
    }
  }
  const QString separator = QStringLiteral(" : ");
  // An exact match wins, so "404.0" uses its own row rather than the one for "404".
  if (myPreparedHTTPMessages->HasKey(code))
    return code + separator + myPreparedHTTPMessages->Value(code).ToText();
  // A ".0" sub-status with no row of its own falls back to its base code. "500.0" has no row, so
  // "500" is looked up and "500 : Server Errors : Internal Server Error" is returned, labelled
  // with the base code rather than the one asked for.
  if (code.endsWith(QLatin1String(".0"))) {
    const QString base = code.left(code.size() - 2);
    if (myPreparedHTTPMessages->HasKey(base))
      return base + separator + myPreparedHTTPMessages->Value(base).ToText();
  }
  // Codes with no row still come back labelled, as "418 : No explanation". A sub-status such as
  // "403.99" is never reduced to "403".
  return code + QStringLiteral(" : No explanation");
}

// Adds every row of kTimeZones in table order, converting each field from UTF-8.
void QXWebAnalyser::FilleTimeZonesDict() {
  for (const TimeZoneRow &row : kTimeZones)
    AddOneTimeZone(QString::fromUtf8(row.abbreviation), QString::fromUtf8(row.name), QString::fromUtf8(row.region),
                   row.offset);
}

// Stores under the abbreviation a text of the form "[ offset; name; region]".
void QXWebAnalyser::AddOneTimeZone(const QString &abbreviation, const QString &name, const QString &region,
                                   int32_t offset) {
  // Only positive offsets get an explicit plus. QString::number supplies the minus for negative
  // ones, and zero gets no sign.
  QString entry = offset > 0 ? QStringLiteral("[ +") : QStringLiteral("[ ");
  // For example, CEST with 2 gives "[ +2; Central European Summer Time; Europe]", and PST with -8
  // gives "[ -8; Pacific Standard Time; North America]".
  entry += QString::number(offset) + QStringLiteral("; ") + name + QStringLiteral("; ") + region + QStringLiteral("]");
  // myTimeZonesDict is used without a null check, so it must exist before FilleTimeZonesDict runs.
  myTimeZonesDict->SetValue(abbreviation, entry);
}
