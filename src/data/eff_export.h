// SPDX-License-Identifier: GPL-3.0-or-later
// Developer facilities of the data-file module: a document as source text, and console dumps.
//
//   srcExport(doc, name): writes name.bas (a procedure that fills a document with one setter
//       call per value entry) and name.bi (its declaration). A trailing ".bas" or ".bi" (any
//       case) is dropped from name and blanks become "_". CR LF line ends. The files are
//       replaced whole, as save does; failures are silent.
//   srcExportText(doc, base, procedure, declaration): the two texts for an already cleaned base.
//   srcExportBase(name): the cleaned base name.
//   printEntries(doc[, out]): one line per entry, "name = value" (standard output by default).
//   dumpNodes(list[, out]): one line per node, "i. nodeID( address )=name, list ptr=address".
#pragma once

#include <cstdio>
#include <string>

#include "data/eff_class.h"
#include "data/named_list.h"

void srcExport(eff_class& doc, const std::string& name);
std::string srcExportBase(const std::string& name);
void srcExportText(eff_class& doc, const std::string& base, std::string& procedure,
                   std::string& declaration);

void printEntries(eff_class& doc, std::FILE* out = stdout);
void dumpNodes(NamedList& list, std::FILE* out = stdout);
