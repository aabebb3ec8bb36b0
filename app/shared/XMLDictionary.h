#pragma once

#include "app/shared/QXValue.h"
#include "app/shared/QXXmlNode.h"

#include <QString>

#include <memory>
#include <unordered_set>

class QByteArray;
class QXFileRef;

/// Reads and writes a dictionary of values as an XML document in one of two dialects: the
/// property list (root `plist` version 1.0 holding one `dict`; preference and project files)
/// and `xmldict` (root `xmldict` version 1.1 holding the entries; special patterns).
/// Documents are UTF-8 with LF line ends and one tab per nesting level.
namespace XMLDictionary {

/// The storages (dictionaries, collections) already written by one export.
using VisitedList = std::unordered_set<const void *>;

// Writer

/// The document object (without document type declaration); null when it cannot be built,
/// which has then been reported ("Location XD/EXX").
std::unique_ptr<QXXmlNode> ExportXML(const QXDictionaryRef &dictionary, bool plist);
/// The document text with its document type declaration; empty when no document was built.
QString ExportXMLString(const QXDictionaryRef &dictionary, bool plist);
/// What a save came to. Whatever it is, the old file is untouched unless the save is `Saved`.
enum class SaveResult {
  Saved,
  /// The text is longer than the file may be.
  TooLarge,
  /// No text was built, it would not read back, or the file cannot be written.
  NotWritten,
};
/// Builds the whole text and writes it (UTF-8, no byte-order mark) to a temporary file that
/// replaces the file, only when the bytes are no more than `maxBytes` (no cap when negative) and
/// `LoadXML` takes them: so no file saved here is refused when it is opened.
[[nodiscard]] SaveResult SaveXML(const QXDictionaryRef &dictionary, const QXFileRef &file, bool plist, qint64 maxBytes);
/// The same without a size cap; true when saved.
[[nodiscard]] bool SaveXML(const QXDictionaryRef &dictionary, const QXFileRef &file, bool plist);
/// Inserts a line end and `level` tabs before the node; for a container also as its last child,
/// so its end tag starts a line at the same indentation. The node must have a parent.
void IndentNode(QXXmlNode &node, int level, bool container);
/// Writes the storage's entries into the node at level 1.
void ParseStorage(const QXValue &storage, QXXmlNode &node, bool plist);
/// The recursive form: a storage already in `visited` writes nothing (every later occurrence
/// of one object, cycles included, becomes an empty container). False when the elements would
/// nest deeper than the reader accepts.
[[nodiscard]] bool ParseStorage(const QXValue &storage, QXXmlNode &node, VisitedList &visited, int level, bool plist);
/// A dictionary's number of entries or a collection's number of items; 0 otherwise.
int StorageCount(const QXValue &storage);
/// A dictionary's key at enumeration index 0..; nothing for anything else.
QXValue StorageKey(const QXValue &storage, int index);
/// A dictionary's value at enumeration index 0.., a collection's item index + 1; nothing
/// otherwise.
QXValue StorageValue(const QXValue &storage, int index);

// Reader. Each form merges the document into the dictionary: its keys (always read as texts)
// add or replace entries, a `dict` element merges into a dictionary already stored under its
// key, everything else stays. False, with the dictionary unchanged, for a text that is not
// well-formed or nests deeper than QXXmlNode::kMaxDepth, a version above 1.0 (plist) or 1.1
// (xmldict), a plist whose first element is not `dict`, or a null dictionary.

/// A document text; the characters decide, not an encoding declaration.
[[nodiscard]] bool LoadXML(const QXDictionaryRef &dictionary, const QString &text);
/// Document bytes; the XML declaration decides the encoding.
[[nodiscard]] bool LoadXML(const QXDictionaryRef &dictionary, const QByteArray &bytes);
/// False also when the file cannot be opened, or holds more than `maxBytes` (when not negative).
[[nodiscard]] bool LoadXML(const QXDictionaryRef &dictionary, const QXFileRef &file, qint64 maxBytes = -1);
[[nodiscard]] bool LoadXML(const QXDictionaryRef &dictionary, const QXXmlNode &document);
/// Reads the node's child elements into the storage: a `key` element pairs with the next
/// element; unknown elements drop the pending key; in a collection keys are ignored.
void ParseXML(const QXXmlNode &node, const QXValue &storage);
/// The node's children concatenated: text nodes give their text, other nodes their XML text.
QString NodeContents(const QXXmlNode &node);
/// Dictionary storage and a key that is not nothing: set; collection: append (key ignored);
/// otherwise nothing happens.
void StoreValue(const QXValue &key, const QXValue &value, const QXValue &storage);
/// The value under the key when the storage is a dictionary that has it; nothing otherwise.
QXValue StorageByKey(const QXValue &storage, const QXValue &key);

} // namespace XMLDictionary
