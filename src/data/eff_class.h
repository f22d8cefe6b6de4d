// SPDX-License-Identifier: GPL-3.0-or-later
// eff_class: the game's key/value data-file documents ("config.eff", the maps) in memory.
//
// A document is a flat list of entries (NamedNodes) in file order. Each entry's name is its full
// path ("zombieZones:zone_1:radius"; a group opening "zombieZones:zone_1{", its closing
// "zombieZones:zone_1}") and its data is a std::string owned by the document: the value text
// exactly as stored, quotes included (entryValue reads it).
//
//   load(doc, path) / save(doc, path)     read a file (missing, not a regular file or over
//                                         64 MiB: empty document) / write one
//                                         (empty path: the fileName; written to a temporary file
//                                         in the same folder and renamed, failures are silent)
//   loadText(doc, bytes, path)            load from bytes already in memory (a leading UTF-8
//                                         byte-order mark is skipped)
//   saveText(doc)                         the exact bytes save writes
//   getString / getSingle / getInteger    values by "group:key" (or by a bare last key, found in
//                                         any group); missing keys read "" and 0
//   setString / setSingle / setInteger / setRaw, addGroup, findKey, appendEntry, insertEntryAt,
//   clear, destroy.
// Numbers go through data/text_number.h, split and replaceAll live in data/text_split.h, and
// printEntries / dumpNodes / srcExport in data/eff_export.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/named_list.h"
#include "data/text_number.h"
#include "data/text_split.h"

struct eff_class {
  std::string fileName;
  NamedList entries;
  std::string groupPath;

  eff_class() = default;
  ~eff_class();
  eff_class(const eff_class&) = delete;
  eff_class& operator=(const eff_class&) = delete;
};

// The value text of an entry ("" for null or for a node without a value string).
const std::string& entryValue(const NamedNode* entry);

void clear(eff_class& doc);
void destroy(eff_class& doc);

void load(eff_class& doc, const std::string& path);
void loadText(eff_class& doc, std::string_view bytes, const std::string& path);
void save(eff_class& doc, const std::string& path = std::string());
std::string saveText(eff_class& doc);

std::string getString(eff_class& doc, const std::string& key);
float getSingle(eff_class& doc, const std::string& key);
int32_t getInteger(eff_class& doc, const std::string& key);

void setString(eff_class& doc, const std::string& key, const std::string& text);
void setInteger(eff_class& doc, const std::string& key, int32_t value);
void setSingle(eff_class& doc, const std::string& key, float value);
void setRaw(eff_class& doc, const std::string& key, const std::string& text);

void addGroup(eff_class& doc, const std::string& path);
NamedNode* findKey(eff_class& doc, const std::string& key);
NamedNode* appendEntry(eff_class& doc, const std::string& name, const std::string& value);
NamedNode* insertEntryAt(eff_class& doc, uint64_t position, const std::string& name,
                         const std::string& value);

// The largest data file load reads.
constexpr size_t EFF_MAX_FILE_SIZE = size_t{64} << 20;

// The blank-removal rule that load applies to each line (exposed for its tests).
std::string removeBlanks(std::string_view line);
