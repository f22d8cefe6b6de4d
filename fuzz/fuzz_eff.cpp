// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: an eff document read from arbitrary bytes, written to a file, read back again.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/eff_class.h"
#include "data/eff_export.h"

namespace {

// One file per fuzzing process, in memory when the machine has /dev/shm.
const std::string& scratchPath() {
  static const std::string path = [] {
    std::string dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return dir + "/fuzz_eff_" + std::to_string(getpid()) + ".eff";
  }();
  return path;
}

void writeBytes(const std::string& path, const uint8_t* data, size_t size) {
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = scratchPath();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  writeBytes(path, data, size);

  eff_class doc;
  load(doc, path);

  // Look up and set what the file named, as the map and config readers do. The game's own
  // keys are short words; a key of a thousand ":" would only measure how slowly addGroup
  // makes a thousand levels, so the keys taken from the file are kept short.
  if (count(doc.entries) != 0) {
    const std::string name = first(doc.entries)->name.substr(0, 64);
    getString(doc, name);
    getInteger(doc, name);
    getSingle(doc, name);
    size_t colon = name.rfind(':');
    getString(doc, colon == std::string::npos ? name : name.substr(colon + 1));
    setInteger(doc, name + ":fuzz", 1);
    setString(doc, "fuzz:" + name.substr(0, 64), entryValue(last(doc.entries)).substr(0, 64));
  }
  std::string procedure, declaration;
  srcExportText(doc, "fuzz", procedure, declaration);
  std::vector<std::string> pieces;
  if (size > 0) split(bytes.substr(0, 1 + data[0] % 3), bytes, pieces);
  replaceAll(bytes, "=", "==");
  TextToNumber(bytes);

  save(doc, path);
  eff_class again;
  load(again, path);

  // Without quotes (which keep blanks, so a written " = " can read differently), one write
  // settles a document: the text read back writes the very same text again.
  if (bytes.find('"') == std::string_view::npos) {
    std::string once = saveText(again);
    eff_class third;
    loadText(third, once, "");
    if (saveText(third) != once) std::abort();
  }
  unlink(path.c_str());
  return 0;
}
