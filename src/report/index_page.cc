/*
 * Writes the table of all airports from their summaries, with the totals in a sentence above it
 * and in a footer row. The table's shape is a contract with the index script, which sorts by
 * column position and by a cell's data-n, and filters by the text of the first cell. With
 * `changes`, header, rows and footer each gain a last column, so these must stay in step.
 */
#include "report/index_page.h"

#include "map/source_text.h"
#include "report/page_parts.h"

namespace sidstar {
namespace {

// The script sorts by data-n as a number, so 9 comes before 10 in ascending order, which comparing
// text would not give.
void Cell(std::ostream& out, uint64_t value) {
  out << "<td data-n=\"" << value << "\">" << value << "</td>";
}

// The procedures changed, the points moved beside them; sorted by the
// procedures.
void ChangesCell(std::ostream& out, const AirportSummary& airport) {
  out << "<td data-n=\"" << airport.changes << "\">" << airport.changes;
  if (airport.moved > 0) {
    out << " <span class=\"muted\">+" << airport.moved
        << (airport.moved == 1 ? " point" : " points") << " moved</span>";
  }
  out << "</td>";
}

}  // namespace

void WriteIndexPage(std::ostream& out, const std::vector<AirportSummary>& airports, bool changes,
                    const TextReading& read) {
  WritePageStart(out, "SID and STAR procedures: all airports", "");
  AirportSummary total;
  for (const AirportSummary& airport : airports) {
    total.sids += airport.sids;
    total.stars += airport.stars;
    total.procedures += airport.procedures;
    total.points += airport.points;
    total.findings += airport.findings;
    total.changes += airport.changes;
    total.moved += airport.moved;
  }
  out << "<h1>SID and STAR procedures</h1>\n<p>" << airports.size() << " airports, " << total.sids
      << " SIDs and " << total.stars << " STARs in " << total.procedures << " procedures, "
      << total.findings << " warnings of sidstar --check";
  if (changes) {
    out << ", " << total.changes << " procedures changed and " << total.moved
        << " points moved since OLD";
  }
  out << ".</p>\n"
      << "<p><label>Filter airports <input id=\"filter\" type=\"search\" autocomplete=\"off\">"
      << "</label> <span id=\"shown\" class=\"muted\" aria-live=\"polite\"></span></p>\n"
      << "<table id=\"airports\"><thead><tr>";
  for (const char* head : {"Airport", "SIDs", "STARs", "Procedures", "Points", "Warnings"}) {
    out << "<th aria-sort=\"none\"><button type=\"button\">" << head << "</button></th>";
  }
  if (changes) out << "<th aria-sort=\"none\"><button type=\"button\">Changes</button></th>";
  out << "</tr></thead>\n<tbody>\n";
  for (const AirportSummary& airport : airports) {
    // This cell has no data-n, so the script sorts it by its text. The filter reads that text too,
    // so typing "unreadable" finds the airports marked here.
    out << "<tr><td><a href=\"" << LinkTo(airport.link) << "\">" << XmlText(airport.key, read)
        << "</a>" << (airport.failed ? " <span class=\"bad\">unreadable file</span>" : "")
        << "</td>";
    for (const uint64_t value :
         {airport.sids, airport.stars, airport.procedures, airport.points, airport.findings}) {
      Cell(out, value);
    }
    if (changes) ChangesCell(out, airport);
    out << "</tr>\n";
  }
  // Kept out of the body because the script moves and hides only the body's rows: the totals stay
  // last and go on counting every airport while a filter is set.
  out << "</tbody>\n<tfoot><tr><td>Total</td>";
  for (const uint64_t value :
       {total.sids, total.stars, total.procedures, total.points, total.findings}) {
    Cell(out, value);
  }
  if (changes) ChangesCell(out, total);
  out << "</tr></tfoot></table>\n";
  WriteIndexScriptAndEnd(out);
}

}  // namespace sidstar
