/*
 * Writes the text report straight to a stream, one line for a finding and one for a pass, and
 * keeps two counts of warnings: one for the whole report and one that starts again after each
 * summary line. The helpers at the end put values and counts into words for messages.
 */
#include "check/check_report.h"

#include "text/text.h"

namespace sidstar {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Expects an unsigned byte, so that both halves index the digits: 27 gives 1 and 11, written \x1B.
void AppendHexEscape(std::string& out, unsigned char byte) {
  out.append("\\x");
  out.push_back(kHexDigits[byte >> 4]);
  out.push_back(kHexDigits[byte & 15]);
}

// Bytes from 128 up do not count as control bytes, so paths keep their accented letters; Quoted
// tests for them itself.
bool IsControl(unsigned char byte) { return byte < 32 || byte == 127; }

// Paths keep their bytes (editors must find the file) except control bytes,
// which would break the one-line-per-finding form.
std::string PathForReport(std::string_view path) {
  std::string out;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsControl(byte)) {
      AppendHexEscape(out, byte);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

void CheckReport::Add(std::string_view path, uint64_t line, Severity severity,
                      std::string_view text) {
  if (severity == Severity::kWarning) {
    ++pass_warnings_;
    ++total_warnings_;
  }
  out_ << PathForReport(path) << ':' << line << ": "
       << (severity == Severity::kWarning ? "warning" : "info") << ": " << text << '\n';
}

void CheckReport::EndPass(std::string_view pass_name, const PassTotals& totals) {
  EndPass(pass_name, totals, pass_warnings_);
}

void CheckReport::EndPass(std::string_view pass_name, const PassTotals& totals, uint64_t warnings) {
  out_ << pass_name << " pass: " << Counted(totals.files, "file") << ", "
       << Counted(totals.procedures, "procedure") << ", " << Counted(totals.points, "point") << ", "
       << Counted(warnings, "warning") << '\n';
  // Also reset when the caller gave the count, so the next pass starts from zero either way.
  pass_warnings_ = 0;
}

std::string Quoted(std::string_view value) {
  std::string out = "\"";
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    // Escaping the backslash as well keeps a literal \x in a value distinct from an escaped byte.
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (IsControl(byte) || byte >= 128) {
      AppendHexEscape(out, byte);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

std::string Counted(uint64_t count, std::string_view word) {
  std::string out = DecimalText(count);
  out.append(" ").append(word);
  // Zero takes the plural: "0 files", "1 file", "2 files".
  if (count != 1) out.push_back('s');
  return out;
}

}  // namespace sidstar
