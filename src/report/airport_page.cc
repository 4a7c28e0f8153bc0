/*
 * Writes one airport's HTML page straight to a stream, from the head through the map, the group
 * list and the findings to the changes and the script. WriteAirportPage drives the helpers and
 * keeps the counts: those the heading shows are taken before it goes out, the others along the
 * way, so the summary is complete only on return. The ids and data attributes written here are
 * what the airport script in page_parts.cc looks up, so the two must change together.
 */
#include "report/airport_page.h"

#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "diff/diff_text.h"
#include "geo/geo.h"
#include "map/escaping.h"
#include "map/point_index.h"
#include "map/svg_map.h"
#include "report/page_parts.h"
#include "text/text.h"

namespace sidstar {
namespace {

// The script sets --z to the zoom factor, and dividing by it keeps text and the focus ring the
// same size on screen: at zoom 4 a label is 2.75 units high in a view enlarged four times, which
// gives 11 again. Until the script runs, the fallback of 1 applies. The script also switches the
// classes off, dim, hl, focus, match and zoomed-in.
constexpr std::string_view kPageStyle = R"(
.page{display:grid;grid-template-columns:minmax(0,800px) minmax(280px,1fr);gap:16px;align-items:start}
#map{width:100%;height:auto;display:block;border:1px solid #b8c2cc;touch-action:none}
#map.zoomed-in{cursor:grab}#map polyline,#map circle,#map path{vector-effect:non-scaling-stroke}
#map text{font-size:calc(11px / var(--z,1))}#map .ring-label{font-size:calc(10px / var(--z,1))}
#map .label{stroke-width:calc(3px / var(--z,1))}.zoom{margin:0 0 4px}.zoom button{min-width:2.2em}
#map polyline.off{display:none}#map.dim polyline{stroke-opacity:.12}
#map.dim polyline.hl{stroke-opacity:1;stroke-width:3.5}
#map circle.focus{stroke:#ff7f00;stroke-width:4;r:calc(9px / var(--z,1))}
#groups{list-style:none;padding:0;margin:0;max-height:640px;overflow:auto;border:1px solid #dde3ea}
#groups li{padding:2px 6px;border-bottom:1px solid #eef1f4}#groups li:hover,#groups li:focus-within{background:#fff4d6}
#groups li.match{background:#ffe08a}#groups label{font-weight:bold}
.sid-tag{color:#1f5fbf}.star-tag{color:#2e8540}
button.only{font-size:12px;margin-left:6px}
details ul{margin:2px 0 4px 18px;padding:0;font-size:12px}#changes summary{cursor:pointer}
#findings li{margin:2px 0}
@media (max-width:1100px){.page{grid-template-columns:1fr}}
@media print{.zoom{display:none}.page{display:block}#groups{max-height:none;overflow:visible;columns:3;font-size:11px}#groups details{display:none}}
)";

// The index g ties a list entry to its lines: the script collects the map's polylines by their
// data-g and shows, hides or highlights those with the entry's number. The numbers must therefore
// follow the same grouping as those on the map.
void WriteGroups(std::ostream& out, const ProcedureGroups& groups, const TextReading& read) {
  out << "<div class=\"bulk\"><button id=\"show-all\" type=\"button\">Show all</button> "
         "<button id=\"hide-all\" type=\"button\">Hide all</button></div>\n<ul id=\"groups\">\n";
  for (size_t g = 0; g < groups.groups.size(); ++g) {
    const ProcedureGroups::Group& group = groups.groups[g];
    const std::string name = XmlText(group.name, read);
    // The list of a group's runways and transitions is filled from its
    // lines' titles when opened, so the page does not carry every Id twice.
    out << "<li data-g=\"" << g << "\" data-name=\"" << name << "\"><input type=\"checkbox\" id=\"g"
        << g << "\" data-g=\"" << g << "\" checked> <label for=\"g" << g << "\">" << name
        << "</label> <span class=\"" << (group.sid ? "sid-tag\">SID" : "star-tag\">STAR")
        << "</span> <span class=\"muted\">" << group.procedures
        << "</span><button class=\"only\" type=\"button\">only</button>\n<details><summary>"
        << "runways and transitions</summary><ul></ul></details></li>\n";
  }
  out << "</ul>\n";
}

// The point drawn at a finding's position: the nearest within a hundredth of
// a mile, as the check and the map read the same fields.
constexpr double kFindingReachNm = 0.01;

// Gives no index both for a finding without a position and for one with no point in reach;
// WriteFindings then writes the place as plain text. An index becomes the id of a dot, so 7 links
// to p7.
std::optional<size_t> PointAt(const PointIndex& points, const std::optional<GeoPoint>& where) {
  if (!where) return std::nullopt;
  return points.Nearest(*where);
}

void WriteFindings(std::ostream& out, const MapAirport& model,
                   const std::vector<FindingNote>& findings, const TextReading& read) {
  out << "<section id=\"findings\"><h2>Findings of sidstar --check</h2>\n";
  if (model.left_out > 0) {
    out << "<p class=\"bad\">" << model.left_out
        << " point entries could not be placed on the map: their coordinates do not read as "
           "degrees in range.</p>\n";
  }
  out << "<ol>\n";
  const PointIndex points(model.points, kFindingReachNm);
  for (const FindingNote& finding : findings) {
    const std::string where = XmlText(finding.path, read) + ":" + DecimalText(finding.line);
    out << "<li><span class=\"" << (finding.warning ? "bad\">warning" : "muted\">info")
        << "</span> ";
    // The script stops the link's own jump and calls focusPoint with data-point, which marks the
    // dot and centres a zoomed map on it. Without the script, the href still names the same id.
    if (const std::optional<size_t> point = PointAt(points, finding.position)) {
      out << "<a href=\"#p" << *point << "\" data-point=\"p" << *point << "\">" << where << "</a>";
    } else {
      out << where;
    }
    out << ": " << XmlText(finding.text, read) << "</li>\n";
  }
  out << "</ol>\n";
  if (findings.empty()) out << "<p class=\"muted\">No findings.</p>\n";
  out << "</section>\n";
}

// Takes raw places and escapes them itself. An empty place loses its word too: old a:3 and new b:5
// give "was a:3 now b:5", an empty old place gives "now b:5", and two empty ones give an empty
// text.
std::string WasAndNow(const std::string& old_where, const std::string& new_where,
                      const TextReading& read) {
  std::string text;
  if (!old_where.empty()) text += "was " + XmlText(old_where, read);
  if (!old_where.empty() && !new_where.empty()) text += " ";
  if (!new_where.empty()) text += "now " + XmlText(new_where, read);
  return text;
}

void WriteChangeNote(std::ostream& out, const ChangeNote& note, const TextReading& read) {
  out << "<li><b>" << ChangeName(note.change) << "</b> ";
  if (note.change == ChangeKind::kMoved) {
    char distance[32];
    std::snprintf(distance, sizeof distance, "%.2f", note.distance_nm);
    out << "point " << XmlText(note.point_name, read) << " by " << distance << " NM";
  } else {
    out << note.kind << " ";
    if (!note.old_id.empty()) out << XmlText(note.old_id, read) << " \u2192 ";
    out << XmlText(note.id, read) << ", runway " << XmlText(note.runway, read);
  }
  const std::string now =
      note.new_source.empty() ? "" : note.new_source + ":" + DecimalText(note.new_line);
  out << " <span class=\"muted\">" << WasAndNow(note.old_where, now, read) << "</span></li>\n";
}

std::string WhereOf(const std::optional<ChangeSide>& side) {
  return side ? side->source + ":" + DecimalText(side->line) : "";
}

// The change in bold: the text begins with its name.
std::string ChangeText(std::string_view change, const std::string& text, const TextReading& read) {
  // Counts on `text` beginning with `change`: the name is cut off by its length, not compared.
  // With "added" and "added SID X", the bold part is "added" and the rest " SID X". A text shorter
  // than the name would make substr throw.
  return "<b>" + XmlText(change, read) + "</b>" +
         XmlText(std::string_view(text).substr(change.size()), read);
}

// A procedure's head, as the text writes it, with its lines not kept folded
// under it; where it has none (renumbered with every line kept, added,
// removed), its lines as the map marks them.
void WriteProcedureChange(std::ostream& out, const ProcedureChange& procedure,
                          const std::vector<const ChangeNote*>& lines, const TextReading& read) {
  const ProcedureOutline& outline = procedure.outline;
  out << "<li class=\"procedure\"><details><summary>"
      << ChangeText(ChangeName(outline.change), ProcedureHead(outline), read)
      << " <span class=\"muted\">"
      << WasAndNow(WhereOf(outline.old_side), WhereOf(outline.new_side), read)
      << "</span></summary>\n<ul>\n";
  for (const LineDetail& detail : procedure.details) {
    out << "<li>" << ChangeText(LineFateName(detail.fate), LineDetailText(detail), read)
        << " <span class=\"muted\">"
        << WasAndNow(WhereOf(detail.old_side), WhereOf(detail.new_side), read) << "</span></li>\n";
  }
  if (procedure.details.empty()) {
    for (const ChangeNote* line : lines) WriteChangeNote(out, *line, read);
  }
  out << "</ul></details></li>\n";
}

void WriteChanges(std::ostream& out, const std::vector<ChangeNote>& changes,
                  const TextReading& read) {
  out << "<section id=\"changes\"><h2>Changes since OLD</h2>\n<p class=\"muted\">By "
         "procedure; open one for its lines. OLD's procedures are drawn grey and dashed under "
         "the map; changed ones are thick, added ones thick and dashed, moved points ringed "
         "orange.</p>\n<ol>\n";
  // Keyed by the procedure's order, so procedures come out ascending, each with its notes in the
  // order they came. The pointers refer into `changes`. Notes of order 2, none, 1 and 2 give
  // procedure 1 with one note, procedure 2 with two, and the one without a procedure last.
  std::map<uint64_t, std::vector<const ChangeNote*>> by_order;
  for (const ChangeNote& note : changes) {
    if (note.procedure) by_order[note.procedure->outline.order].push_back(&note);
  }
  for (const auto& [order, lines] : by_order) {
    // A list exists only once a note was added to it, so front() is there; its procedure stands
    // for all notes of that order.
    WriteProcedureChange(out, *lines.front()->procedure, lines, read);
  }
  for (const ChangeNote& note : changes) {
    if (!note.procedure) WriteChangeNote(out, note, read);
  }
  out << "</ol>\n";
  if (changes.empty()) out << "<p class=\"muted\">No change.</p>\n";
  out << "</section>\n";
}

}  // namespace

std::string PageName(std::string_view key) {
  std::string name(key);
  // Only the ASCII letters a to z change, whatever the locale, and other bytes stay as they are:
  // "eddf" gives EDDF.html.
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name + ".html";
}

AirportSummary WriteAirportPage(std::ostream& out, const MapAirport& model, const MapLayout& layout,
                                const std::vector<FindingNote>& findings,
                                const AirportHistory* history, const TextReading& read,
                                std::string_view index_link) {
  // Page and link both start as the plain name; the report writer replaces them afterwards with
  // the file name it chose.
  AirportSummary summary{model.key, PageName(model.key), PageName(model.key)};
  const ProcedureGroups groups = GroupProcedures(model);
  for (const ProcedureGroups::Group& group : groups.groups)
    ++(group.sid ? summary.sids : summary.stars);
  summary.procedures = model.procedures.size();
  summary.points = model.points.size();
  summary.failed = model.failed;
  const std::string key = XmlText(model.key, read);
  WritePageStart(out, key + ": SID and STAR procedures",
                 std::string(kPageStyle) + std::string(MapStyle()));
  out << "<p><a href=\"" << LinkTo(index_link) << "\">All airports</a></p>\n";
  out << "<h1>" << key << "</h1>\n<p>" << summary.sids << " SIDs and " << summary.stars
      << " STARs in " << summary.procedures << " procedures over " << summary.points << " points; "
      << layout.labels_left_off << " names left off the map for room";
  // Some names without room at first get it once zoomed: 30 left off, and 12 still left off when
  // zoomed, leave 18 to announce. With no difference the clause is dropped.
  if (layout.labels_left_off_zoomed < layout.labels_left_off) {
    out << ", " << layout.labels_left_off - layout.labels_left_off_zoomed
        << " of them shown as you zoom in";
  }
  out << " (hover a dot for any name)."
      << (model.failed ? " <span class=\"bad\">A file could not be read.</span>" : "") << "</p>\n";
  if (model.files.empty() && history != nullptr) {
    out << "<p class=\"bad\">Gone since OLD: no source file of this cycle has the key " << key
        << "; OLD's procedures are drawn grey.</p>\n";
  }
  // The script resets the viewBox from its own constant S of 800, so kMapSize must stay equal to
  // it, or the map would be cropped or shrunk once the script runs. The tabindex lets the map take
  // the focus, which its arrow, plus and minus keys need.
  out << "<div class=\"page\">\n<div>\n<p class=\"zoom\"><button id=\"zoom-in\" type=\"button\" "
         "aria-label=\"Zoom in\">+</button> <button id=\"zoom-out\" type=\"button\" "
         "aria-label=\"Zoom out\">\u2212</button> <button id=\"zoom-whole\" type=\"button\">Whole "
         "map</button> <span id=\"zoom-level\" class=\"muted\">1\u00D7; wheel to zoom, drag or "
         "arrow keys to move</span></p>\n<svg id=\"map\" xmlns=\"http://www.w3.org/2000/svg\" "
         "viewBox=\"0 0 "
      << kMapSize << " " << kMapSize << "\" role=\"img\" aria-label=\"map of " << key
      << "\" tabindex=\"0\" font-family=\"sans-serif\">\n";
  ChangeMarks marks;
  if (history != nullptr) {
    marks = MarkChanges(model, history->changes);
    // Several notes can point to one procedure, so distinct pointers are counted: five notes over
    // two procedures count as 2. Moved points are counted note by note.
    std::set<const ProcedureChange*> procedures;
    for (const ChangeNote& note : history->changes) {
      if (note.procedure) procedures.insert(note.procedure.get());
      if (note.change == ChangeKind::kMoved) ++summary.moved;
    }
    summary.changes = procedures.size();
  }
  WriteMapElements(out, MapDrawing{model, layout, read, history ? &history->old : nullptr,
                                   history ? &marks : nullptr, true});
  out << "</svg>\n</div>\n<div>\n<p id=\"search-box\"><label>Find a fix or procedure <input "
         "id=\"search\" "
         "type=\"search\" autocomplete=\"off\"></label></p>\n<p id=\"search-result\" "
         "aria-live=\"polite\"></p>\n";
  WriteGroups(out, groups, read);
  out << "</div>\n</div>\n";
  WriteFindings(out, model, findings, read);
  // Findings that only inform are listed but not counted: three findings with one warning add 1.
  for (const FindingNote& finding : findings) summary.findings += finding.warning ? 1 : 0;
  if (history != nullptr) WriteChanges(out, history->changes, read);
  WriteAirportScriptAndEnd(out);
  return summary;
}

}  // namespace sidstar
