// SPDX-License-Identifier: GPL-3.0-or-later
// srcExport, printEntries and dumpNodes: a document as source text and as console lines.
#include "data/eff_export.h"

#include <cctype>
#include <cinttypes>
#include <cstdint>

#include "data/file_write.h"

namespace {

// "'", a blank and 77 "=": 79 characters.
std::string separator() { return "' " + std::string(77, '='); }
// Fixed header lines, written unchanged into both exported files by header.
const char kDateLine[] = "' Date:\t    12-08-2008";
const char kNotice[] = "' Copyright (C) 2008 the Ghoulmarch developers. All rights reserved.";

// True when s ends with the len bytes of suffix, comparing s upper-cased, so suffix must be given
// in upper case: "map.Bas" matches ".BAS".
bool endsWithUpper(const std::string& s, const char* suffix, size_t len) {
  if (s.size() < len) return false;
  for (size_t i = 0; i < len; ++i) {
    if (std::toupper(static_cast<unsigned char>(s[s.size() - len + i])) != suffix[i]) return false;
  }
  return true;
}

// Every exported line ends in CR LF, the same line ends save writes for data files.
void line(std::string& out, const std::string& text) {
  out += text;
  out += "\r\n";
}

// Seven lines: a rule, a program line naming base and kind, the two fixed lines around a bare
// quote, a rule and an empty line; srcExportText calls it once for each output.
void header(std::string& out, const std::string& base, const char* kind) {
  line(out, separator());
  line(out, "' Program:  " + base + " " + kind + " - Exported using eff_class.srcExport()");
  line(out, kDateLine);
  line(out, "'");
  line(out, kNotice);
  line(out, separator());
  line(out, "");
}

// One setter call for a value entry: strings (anything with a quote or a character that is not
// a digit or ".") as setString, numbers with a point as setSingle, runs of digits as setInteger.
std::string setterLine(const std::string& key, const std::string& value) {
  std::string quoted = "\"" + key + "\", ";
  // A value holding a quote is a string: each quote is doubled and the whole is wrapped in quotes,
  // so the stored "on" (quotes included) becomes """on""" in the call.
  if (value.find('"') != std::string::npos) {
    std::string doubled;
    for (char c : value) {
      doubled += c;
      if (c == '"') doubled += '"';
    }
    return "\t\t.setString(" + quoted + "\"" + doubled + "\")";
  }
  // Any byte other than a digit or "." makes a string too, so "-3" and "1e5" become setString
  // calls.
  for (char c : value) {
    if (!(c >= '0' && c <= '9') && c != '.') return "\t\t.setString(" + quoted + "\"" + value + "\")";
  }
  // Only digits and points remain here: "1.5" goes to setSingle, "12" to setInteger.
  if (value.find('.') != std::string::npos) return "\t\t.setSingle(" + quoted + value + ")";
  return "\t\t.setInteger(" + quoted + value + ")";
}

}  // namespace

std::string srcExportBase(const std::string& name) {
  std::string base = name;
  // ".BAS" is cut before ".BI" is tested, so "x.bi.bas" loses both; "my map.BAS" ends as "my_map".
  if (endsWithUpper(base, ".BAS", 4)) base.resize(base.size() - 4);
  if (endsWithUpper(base, ".BI", 3)) base.resize(base.size() - 3);
  for (char& c : base) {
    if (c == ' ') c = '_';
  }
  return base;
}

void srcExportText(eff_class& doc, const std::string& base, std::string& procedure,
                   std::string& declaration) {
  // Both outputs are cleared first, so a reused string holds only this export.
  procedure.clear();
  header(procedure, base, "Data File");
  line(procedure, "' Example Code:");
  line(procedure, "'--------------");
  line(procedure, "'#include \"" + base + ".bas\"");
  line(procedure, "'");
  line(procedure, "'dim as eff_class myFile");
  line(procedure, "'myFile.srcImport @" + base);
  line(procedure, "'--------------");
  line(procedure, "");
  line(procedure, "");
  line(procedure, "#include \"" + base + ".bi\"");
  line(procedure, "");
  line(procedure, "sub " + base + " (myFile as eff_class ptr)");
  line(procedure, "\t");
  line(procedure, "\twith *myFile");
  NamedList& list = doc.entries;
  // Group openings and closings (values ending in "{" or "}") give no call; each value entry gives
  // one setter keyed by its full name, such as "zombieZones:zone_1:radius".
  for (NamedNode* n = first(list); n != endNode(list); n = n->next) {
    const std::string& value = entryValue(n);
    if (!value.empty() && (value.back() == '{' || value.back() == '}')) continue;
    line(procedure, setterLine(n->name, value));
  }
  line(procedure, "\tend with");
  line(procedure, "\t");
  line(procedure, "end sub");

  declaration.clear();
  header(declaration, base, "Include File");
  line(declaration, "declare sub " + base + " (myFile as eff_class ptr)");
}

void srcExport(eff_class& doc, const std::string& name) {
  std::string base = srcExportBase(name);
  std::string procedure, declaration;
  srcExportText(doc, base, procedure, declaration);
  // The files go beside base as given, so a relative base means the working folder; the results of
  // both writes are ignored.
  WriteFileReplacing(base + ".bas", procedure);
  WriteFileReplacing(base + ".bi", declaration);
}

void printEntries(eff_class& doc, std::FILE* out) {
  NamedList& list = doc.entries;
  for (NamedNode* n = first(list); n != endNode(list); n = n->next) {
    // Written as bytes: names and values read from a file may hold NULs.
    const std::string& value = entryValue(n);
    std::fwrite(n->name.data(), 1, n->name.size(), out);
    std::fputs(" = ", out);
    std::fwrite(value.data(), 1, value.size(), out);
    std::fputc('\n', out);
  }
}

void dumpNodes(NamedList& list, std::FILE* out) {
  uint64_t i = 1;
  // i counts from 1, the numbering nodeAt and indexOf use; node and owner addresses print as
  // decimal integers.
  for (NamedNode* n = first(list); n != endNode(list); n = n->next, ++i) {
    std::fprintf(out, "%" PRIu64 ". nodeID( %" PRIuPTR " )=", i, reinterpret_cast<uintptr_t>(n));
    std::fwrite(n->name.data(), 1, n->name.size(), out);
    std::fprintf(out, ", list ptr=%" PRIuPTR "\n", reinterpret_cast<uintptr_t>(n->owner));
  }
}
