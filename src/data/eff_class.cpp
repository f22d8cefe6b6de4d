// SPDX-License-Identifier: GPL-3.0-or-later
// eff_class documents: reading, naming, looking up, setting and writing entries.
#include "data/eff_class.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "data/file_read.h"
#include "data/file_write.h"

namespace {

// Entry names carry at most this many bytes of their group path. Real files nest a few short
// words deep; only a broken file reaches this, and without the cut a file of a million "{"
// lines would give each of its entries a name as long as the file.
constexpr size_t kMaxNamePath = 256;
// Indentation written by save stops here, for the same kind of file.
constexpr int64_t kMaxIndent = 32;
// The game's data files are a few kilobytes; anything past this is no data file of ours and
// reads as an unreadable file would, instead of taking all memory.
constexpr off_t kMaxFileSize = off_t{EFF_MAX_FILE_SIZE};

std::string* valueString(NamedNode* entry) { return static_cast<std::string*>(entry->data); }

bool endsWith(std::string_view s, char c) { return !s.empty() && s.back() == c; }

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// True when every byte is a control character or a blank (codes 0 to 32).
bool isEmptyLine(std::string_view line) {
  for (char c : line) {
    if (static_cast<unsigned char>(c) > 32) return false;
  }
  return true;
}

// The group path as entry names carry it: its first len bytes. A longer path than
// kMaxNamePath is cut after one of its ":" so that what follows in the name (a key, a
// brace) still reads as the last component; with no ":" early enough, nothing is kept.
std::string namePath(const std::string& groupPath, size_t len) {
  if (len <= kMaxNamePath) return groupPath.substr(0, len);
  size_t p = groupPath.rfind(':', kMaxNamePath - 1);
  return p == std::string::npos ? std::string() : groupPath.substr(0, p + 1);
}

// Names one entry read from a file and moves the document's group path on (path building).
void nameEntry(eff_class& doc, std::string text) {
  std::string& path = doc.groupPath;
  if (endsWith(text, '{')) {
    path.append(text, 0, text.size() - 1);
    path += ':';
    appendEntry(doc, namePath(path, path.size() - 1) + "{", text);
  } else if (text != "}") {
    size_t e = text.find('=');
    if (e == std::string::npos) {
      appendEntry(doc, namePath(path, path.size()), text);
    } else {
      appendEntry(doc, namePath(path, path.size()) + text.substr(0, e), text.substr(e + 1));
    }
  } else if (path.empty()) {
    appendEntry(doc, "}", "}");  // a closing with no open group
  } else {
    // path always ends with ":" here. The closed group's own name runs from the last ":"
    // before that one; scanning back to it costs what the group's opening added.
    size_t len = path.size() - 1;
    std::string name = namePath(path, len) + "}";
    size_t p = len == 0 ? std::string::npos : path.rfind(':', len - 1);
    if (p == std::string::npos) {
      std::string value = path.substr(0, len) + "}";
      path.clear();
      appendEntry(doc, name, value);
    } else {
      std::string value = path.substr(p + 1, len - (p + 1)) + "}";
      path.resize(p + 1);
      appendEntry(doc, name, value);
    }
  }
}

// A group path as addGroup takes it: no trailing ":", a trailing "{", no blanks or TABs.
// Empty when there is nothing to add.
std::string normalGroupPath(std::string path) {
  if (endsWith(path, ':')) path.pop_back();
  if (path.empty() || path == "{") return std::string();
  if (!endsWith(path, '{')) path += '{';
  path.erase(std::remove(path.begin(), path.end(), ' '), path.end());
  path.erase(std::remove(path.begin(), path.end(), '\t'), path.end());
  return path;
}

// Links the opening and closing entries of a nested group as the last child of its parent.
void insertNestedGroup(eff_class& doc, const std::string& path) {
  size_t p = path.rfind(':');
  std::string value = path.substr(p + 1);
  uint64_t at = indexOf(doc.entries, path.substr(0, p) + "}");
  NamedNode* opening = insertEntryAt(doc, at, path, value);
  std::string closeName = path;
  closeName.back() = '}';
  value.back() = '}';
  insertEntryAt(doc, indexOfNode(doc.entries, opening) + 1, closeName, value);
}

// The bytes of a data file, or nothing when it is no regular file or larger than any data
// file of the game.
std::string readDataFile(const std::string& path) {
  return ReadFileLimited(path, static_cast<size_t>(kMaxFileSize));
}

void appendIndent(std::string& out, int64_t depth) {
  out.append(static_cast<size_t>(std::clamp<int64_t>(depth, 0, kMaxIndent)), '\t');
}

}  // namespace

eff_class::~eff_class() { destroy(*this); }

const std::string& entryValue(const NamedNode* entry) {
  static const std::string empty;
  if (!entry || !entry->data) return empty;
  return *static_cast<const std::string*>(entry->data);
}

void clear(eff_class& doc) {
  NamedList& list = doc.entries;
  if (!list.head) return;
  while (list.head->next != list.head) {
    NamedNode* entry = list.head->next;
    delete valueString(entry);
    entry->data = nullptr;
    unlink(list, entry);
    freeNode(entry);
  }
}

void destroy(eff_class& doc) {
  clear(doc);
  doc.groupPath.clear();
  destroy(doc.entries);
  doc.fileName.clear();
}

std::string removeBlanks(std::string_view line) {
  // Removing one blank at a time and looking again from the start settles into this: with no
  // quoted stretch everything goes; otherwise the stretch between the first and the last quote
  // stays as it is, everything after it goes, and before it the TABs go, and the blanks too
  // unless a TAB stands inside the quotes (then the removal stops before reaching them).
  size_t q1 = line.find('"');
  size_t q2 = line.rfind('"');
  std::string out;
  out.reserve(line.size());
  if (q1 == std::string_view::npos || q1 == q2) {
    for (char c : line) {
      if (!isBlankOrTab(c)) out += c;
    }
    return out;
  }
  std::string_view inside = line.substr(q1 + 1, q2 - q1 - 1);
  bool tabInside = inside.find('\t') != std::string_view::npos;
  for (char c : line.substr(0, q1)) {
    if (c == '\t' || (c == ' ' && !tabInside)) continue;
    out += c;
  }
  out.append(line.substr(q1, q2 - q1 + 1));
  for (char c : line.substr(q2 + 1)) {
    if (!isBlankOrTab(c)) out += c;
  }
  return out;
}

void loadText(eff_class& doc, std::string_view bytes, const std::string& path) {
  clear(doc);
  doc.groupPath.clear();
  // Editors on some systems put a UTF-8 byte-order mark before the first line; it is no part
  // of the first key.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (endsWith(line, '\r')) line.remove_suffix(1);
    if (!isEmptyLine(line)) nameEntry(doc, removeBlanks(line));
    start = end + 1;
  }
  doc.fileName = path;
}

void load(eff_class& doc, const std::string& path) {
  loadText(doc, readDataFile(path), path);
}

std::string saveText(eff_class& doc) {
  std::string out;
  NamedList& list = doc.entries;
  if (count(list) == 0) return out;
  int64_t depth = 0;
  bool closed = false;
  for (NamedNode* n = first(list); n != endNode(list); n = n->next) {
    const std::string& t = entryValue(n);
    if (endsWith(t, '}')) {
      --depth;
      out += "\r\n";
      appendIndent(out, depth);
      out += "}\r\n";
      closed = true;
    } else if (endsWith(t, '{')) {
      out += "\r\n";
      appendIndent(out, depth);
      out.append(t, 0, t.size() - 1);
      out += " {\r\n\r\n";
      ++depth;
      closed = false;
    } else {
      if (closed) out += "\r\n";
      appendIndent(out, depth);
      size_t p = n->name.rfind(':');
      out.append(n->name, p == std::string::npos ? 0 : p + 1, std::string::npos);
      out += " = ";
      out += t;
      out += "\r\n";
      closed = false;
    }
  }
  return out;
}

void save(eff_class& doc, const std::string& path) {
  const std::string& target = path.empty() ? doc.fileName : path;
  if (target.empty()) return;
  WriteFileReplacing(target, saveText(doc));  // a failed write leaves the old file; no report
}

NamedNode* findKey(eff_class& doc, const std::string& key) {
  NamedList& list = doc.entries;
  if (count(list) == 0) return nullptr;
  std::string tail = ":" + key;
  setCursor(list, first(list));
  while (count(list) != 0 && cursorValid(list)) {
    NamedNode* n = cursorNode(list);
    const std::string& name = n->name;
    if (name == key || (name.size() >= tail.size() &&
                        name.compare(name.size() - tail.size(), tail.size(), tail) == 0)) {
      return n;
    }
    next(list);
  }
  return nullptr;
}

std::string getString(eff_class& doc, const std::string& key) {
  if (count(doc.entries) == 0) return std::string();
  NamedNode* entry =
      key.find(':') == std::string::npos ? findKey(doc, key) : find(doc.entries, key);
  std::string text = entryValue(entry);
  if (!text.empty() && text.front() == '"') text.erase(0, 1);
  if (!text.empty() && text.back() == '"') text.pop_back();
  return text;
}

float getSingle(eff_class& doc, const std::string& key) {
  return TextToSingle(getString(doc, key));
}

int32_t getInteger(eff_class& doc, const std::string& key) {
  return TextToInteger(getString(doc, key));
}

void setString(eff_class& doc, const std::string& key, const std::string& text) {
  if (key.empty()) return;
  std::string quoted = text.empty() ? "\"\"" : text;
  if (quoted.front() != '"') quoted.insert(0, 1, '"');
  if (quoted.back() != '"') quoted += '"';
  setRaw(doc, key, quoted);
}

void setInteger(eff_class& doc, const std::string& key, int32_t value) {
  if (key.empty()) return;
  setRaw(doc, key, IntegerToText(value));
}

void setSingle(eff_class& doc, const std::string& key, float value) {
  if (key.empty()) return;
  setRaw(doc, key, SingleToText(value));
}

void setRaw(eff_class& doc, const std::string& key, const std::string& text) {
  if (key.empty()) return;
  size_t firstColon = key.find(':');
  NamedNode* entry =
      firstColon == std::string::npos ? findKey(doc, key) : find(doc.entries, key);
  if (firstColon != std::string::npos && firstColon == key.size() - 1) return;
  if (entry) {
    if (entry->data) {
      *valueString(entry) = text;
    } else {
      entry->data = new std::string(text);
    }
    return;
  }
  if (firstColon == std::string::npos) {
    appendEntry(doc, key, text);
    return;
  }
  std::string group = key.substr(0, key.rfind(':'));
  NamedNode* closing = find(doc.entries, group + "}");
  if (!closing) {
    addGroup(doc, group + "{");
    closing = find(doc.entries, group + "}");
  }
  insertEntryAt(doc, indexOfNode(doc.entries, closing), key, text);
}

void addGroup(eff_class& doc, const std::string& path) {
  // Each missing ancestor is made before its child, parents first; the walk up is a loop so a
  // path of any depth is safe.
  std::string current = normalGroupPath(path);
  if (current.empty()) return;
  std::vector<std::string> waiting;
  for (;;) {
    if (find(doc.entries, current)) break;
    size_t p = current.rfind(':');
    if (p == std::string::npos) {
      std::string closing = current;
      closing.back() = '}';
      appendEntry(doc, current, current);
      appendEntry(doc, closing, closing);
      break;
    }
    waiting.push_back(current);
    std::string parent = current.substr(0, p);
    if (find(doc.entries, parent + "}")) break;
    current = normalGroupPath(parent + "{");
    if (current.empty()) break;
  }
  while (!waiting.empty()) {
    insertNestedGroup(doc, waiting.back());
    waiting.pop_back();
  }
}

NamedNode* appendEntry(eff_class& doc, const std::string& name, const std::string& value) {
  return add(doc.entries, new std::string(value), name, nullptr);
}

NamedNode* insertEntryAt(eff_class& doc, uint64_t position, const std::string& name,
                         const std::string& value) {
  NamedNode* entry = newNode(name, new std::string(value), nullptr);
  insertAt(doc.entries, entry, position == 0 ? 1 : position);
  return entry;
}
