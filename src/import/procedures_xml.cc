/*
 * Builds airport models from the events expat reports for one document. ReadDocument resets the
 * parser and the state, then feeds the bytes; each callback passes through Guarded into State,
 * where a stack of roles tells what the innermost open element means. Start pushes a role or
 * begins an ignored subtree, and End pops the role and finishes the element: a waypoint becomes a
 * fix of its procedure, a procedure's lines move to its airport, and an airport joins the result.
 * The first problem or exception stops the parser, and a refused document yields no airports.
 */
#include "import/procedures_xml.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string_view>

#include "import/decimal_degrees.h"
#include "import/model_rules.h"
#include "import/procedure_lines.h"
#include "import/procedure_text.h"
#include "import/source_lines.h"
#include "import/xml_feed.h"
#include "text/shown_text.h"

namespace sidstar {
namespace {

// A field, element text or attribute, longer than this is no name or
// coordinate: refused, so that a hostile document cannot make one value take
// all memory.
constexpr size_t kLongestField = 4096;

// The element names of one kind of procedure.
struct KindNames {
  std::string_view procedure, waypoint, transition, transition_waypoint;
};
// `kind` points at one of these two constants, and EndProcedure compares that address to choose
// between the airport's sid and star lists.
constexpr KindNames kSidNames{"Sid", "Sid_Waypoint", "Sid_Transition", "SidTr_Waypoint"};
constexpr KindNames kStarNames{"Star", "Star_Waypoint", "Star_Transition", "StarTr_Waypoint"};

// What an open element is to the import; elements it ignores are only
// counted in depth.
enum class Role { kDocument, kAirport, kProcedure, kTransition, kWaypoint, kField };
// Indexes kFieldNames and the per-field arrays of State, so the names must stay in this order and
// kFieldCount must stay last.
enum Field { kName, kType, kLatitude, kLongitude, kFieldCount };
constexpr std::string_view kFieldNames[kFieldCount] = {"Name", "Type", "Latitude", "Longitude"};

}  // namespace

// ReadDocument resets the result, the failure, the roles and the ignored depth; the airport, kind
// and field values are set when their elements start, so they mean something only while such an
// element is open.
struct ProceduresXmlReader::State {
  XML_Parser parser = nullptr;
  DocumentRead result;
  // An exception caught in a callback, held until ReadDocument can raise it again outside expat.
  std::exception_ptr failure;
  // The open elements the import understands, innermost last; ignored elements are not on it, and
  // it is empty before the root element.
  std::vector<Role> roles;
  // How many elements are open in the ignored subtree, its top one included: 2 inside a child of
  // an ignored element, 0 outside any.
  uint64_t ignored_depth = 0;
  const KindNames* kind = nullptr;
  AirportModel airport;
  // Parallel to airport.sid and airport.star: EndAirport takes the line number of entry i from
  // index i, so the lists must grow together.
  std::vector<uint64_t> sid_starts, star_starts;  // the line each of its lines comes from
  uint64_t airport_points = 0;
  ProcedureLines procedure;
  Field field = kName;
  std::string values[kFieldCount];
  // Tells a missing element from an empty one: without a Latitude the waypoint is refused as
  // lacking it, while an empty Latitude goes to the number check.
  bool present[kFieldCount] = {};
  uint64_t field_lines[kFieldCount] = {};

  uint64_t Line() const { return XML_GetCurrentLineNumber(parser); }

  // Keeps only the first problem. Stopping the parser does not leave the running callback, so
  // callers must return right after this; XML_FALSE makes the stop final, not a pause.
  void Refuse(uint64_t line, const std::string& why) {
    if (result.problem.empty()) result.problem = std::to_string(line) + ": " + why;
    XML_StopParser(parser, XML_FALSE);
  }

  // Refuses the document at `line` for `why`, unless it is empty; true
  // when it is.
  bool Accept(uint64_t line, const std::string& why) {
    if (why.empty()) return true;
    Refuse(line, why);
    return false;
  }

  // Refuses a field longer than every field may be; true when it is not.
  bool WithinLimit(std::string_view field, size_t length, uint64_t line) {
    // The limit itself is allowed: 4096 bytes pass, 4097 are refused.
    if (length <= kLongestField) return true;
    Refuse(line,
           std::string(field) + " is longer than " + std::to_string(kLongestField) + " bytes");
    return false;
  }

  // The attribute `name` of `attributes`, empty when it is missing; nothing,
  // the document refused, when it is too long.
  std::optional<std::string_view> Attribute(const XML_Char** attributes, std::string_view name) {
    // Expat passes names and values in turn, ended by a null pointer, hence the step of two. The
    // strings belong to expat and last only for the callback, so what is kept longer must be
    // copied.
    for (; *attributes != nullptr; attributes += 2) {
      if (name != attributes[0]) continue;
      const std::string_view value = attributes[1];
      if (!WithinLimit(name, value.size(), Line())) return std::nullopt;
      return value;
    }
    // The callers decide what a missing attribute means: no Runways becomes "ALL", while no
    // ICAOcode is refused as unfit for a key.
    return std::string_view();
  }

  // Refuses `text` where a source line cannot hold it; true when it fits.
  bool Fits(std::string_view what, std::string_view text, uint64_t line) {
    const std::string unfit = UnfitForField(text);
    if (unfit.empty()) return true;
    Refuse(line, std::string(what) + " " + Quoted(text) + " holds " + unfit);
    return false;
  }

  void Start(std::string_view name, const XML_Char** attributes);
  void StartInDocument(std::string_view name, const XML_Char** attributes);
  void StartInAirport(std::string_view name, const XML_Char** attributes);
  void StartInProcedure(std::string_view name, const XML_Char** attributes);
  void StartWaypoint();
  void StartInWaypoint(std::string_view name);
  void End();
  void EndWaypoint();
  void EndProcedure();
  void EndAirport();
  std::optional<Millionths> Coordinate(Field field, size_t digits);
  void Text(std::string_view text);
  void Ignore() { ignored_depth = 1; }
};

namespace {

using State = ProceduresXmlReader::State;

// Callbacks run inside expat's C code: nothing may unwind through it, so a
// failure is kept and raised again once expat has returned.
template <typename Action>
void Guarded(void* data, Action action) {
  auto& state = *static_cast<State*>(data);
  // Expat may still report an event or two after being stopped.
  if (state.failure || !state.result.problem.empty()) return;
  try {
    action(state);
  } catch (...) {
    state.failure = std::current_exception();
    // Makes the feeding end with an error, which is where ReadDocument looks for the kept failure.
    XML_StopParser(state.parser, XML_FALSE);
  }
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  Guarded(data, [&](State& state) { state.Start(name, attributes); });
}

void XMLCALL OnEnd(void* data, const XML_Char*) {
  Guarded(data, [](State& state) { state.End(); });
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
  // Expat's text has no terminating zero, so its length must go with it.
  Guarded(data, [&](State& state) { state.Text(std::string_view(text, length)); });
}

// A DTD could declare entities that expand to gigabytes (a billion laughs)
// or name files and addresses to fetch: no document of this format needs one.
void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  // Expat calls this before it reports the declarations inside the DOCTYPE, so the refusal comes
  // ahead of them.
  Guarded(data, [](State& state) {
    state.Refuse(state.Line(), "declares a DOCTYPE; documents with a DTD are refused");
  });
}

void XMLCALL OnEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                 const XML_Char*, const XML_Char*, const XML_Char*,
                                 const XML_Char*) {
  Guarded(data, [](State& state) {
    state.Refuse(state.Line(), "declares an entity; documents with a DTD are refused");
  });
}

// Resetting a parser clears its handlers and user data, so this must run again for each document.
// The text handler is left out because StartInWaypoint switches it on as needed.
void SetHandlers(State& state) {
  XML_SetUserData(state.parser, &state);
  XML_SetElementHandler(state.parser, OnStart, OnEnd);
  XML_SetStartDoctypeDeclHandler(state.parser, OnDoctype);
  XML_SetEntityDeclHandler(state.parser, OnEntityDeclaration);
#ifdef XML_DTD
  XML_SetParamEntityParsing(state.parser, XML_PARAM_ENTITY_PARSING_NEVER);
#endif
}

}  // namespace

void State::Start(std::string_view name, const XML_Char** attributes) {
  // Inside an ignored subtree only the depth matters: even an Airport nested there is not read.
  if (ignored_depth > 0) {
    ++ignored_depth;
    return;
  }
  if (roles.empty()) {
    // A document that is one airport, without the list around it, is that
    // airport.
    if (name == "Airport") return StartInDocument(name, attributes);
    // Any other root is taken for the list, whatever its name, and is not counted as left out.
    roles.push_back(Role::kDocument);
    return;
  }
  switch (roles.back()) {
    case Role::kDocument:
      return StartInDocument(name, attributes);
    case Role::kAirport:
      return StartInAirport(name, attributes);
    case Role::kProcedure:
    case Role::kTransition:
      return StartInProcedure(name, attributes);
    case Role::kWaypoint:
      return StartInWaypoint(name);
    case Role::kField:
      return Ignore();
  }
}

void State::StartInDocument(std::string_view name, const XML_Char** attributes) {
  if (name != "Airport") {
    // Counted once, however many elements it holds, since its children only change the ignored
    // depth.
    ++result.left_out.other_elements;
    return Ignore();
  }
  const std::optional<std::string_view> code = Attribute(attributes, "ICAOcode");
  // No role is pushed after a refusal, and none is needed: Guarded drops the later events, so the
  // matching End does not run.
  if (!code) return;
  const std::string unfit = UnfitForAirportKey(*code);
  if (!unfit.empty()) return Refuse(Line(), "ICAOcode " + Quoted(*code) + " " + unfit);
  // The previous airport was moved into the result, so the model is built anew, and the line lists
  // and point count that describe it start over with it.
  airport = AirportModel{std::string(*code), Line(), {}, {}};
  sid_starts.clear();
  star_starts.clear();
  airport_points = 0;
  roles.push_back(Role::kAirport);
}

void State::StartInAirport(std::string_view name, const XML_Char** attributes) {
  kind = name == kSidNames.procedure    ? &kSidNames
         : name == kStarNames.procedure ? &kStarNames
                                        : nullptr;
  if (kind == nullptr) {
    ++(name == "Approach" ? result.left_out.approaches : result.left_out.other_elements);
    return Ignore();
  }
  const std::optional<std::string_view> procedure_name = Attribute(attributes, "Name");
  if (!procedure_name || !Fits("the Name", *procedure_name, Line())) return;
  const std::optional<std::string_view> runways_listed = Attribute(attributes, "Runways");
  if (!runways_listed) return;
  // "08L, 08R," gives 08L and 08R; an empty or missing attribute gives ALL.
  std::vector<std::string> runways = RunwaysOf(*runways_listed);
  for (const std::string& runway : runways) {
    if (!Fits("the runway", runway, Line())) return;
  }
  procedure.Begin(*procedure_name, std::move(runways), Line());
  // Checked at the start tag, while Line() still gives the line of the element that carries the
  // name and runways.
  if (!Accept(Line(), procedure.HeaderTooLong())) return;
  roles.push_back(Role::kProcedure);
}

void State::StartInProcedure(std::string_view name, const XML_Char** attributes) {
  const bool in_transition = roles.back() == Role::kTransition;
  // A waypoint counts only at its own level: a Sid_Waypoint inside a Sid_Transition is ignored,
  // and so is a SidTr_Waypoint directly in a Sid.
  if (name == (in_transition ? kind->transition_waypoint : kind->waypoint)) return StartWaypoint();
  // Ignored without being counted, unlike unknown elements in a document or an airport. A
  // transition within a transition ends here too.
  if (in_transition || name != kind->transition) return Ignore();
  const std::optional<std::string_view> transition_name = Attribute(attributes, "Name");
  if (!transition_name || !Fits("the transition Name", *transition_name, Line())) return;
  procedure.BeginTransition(*transition_name, Line());
  if (!Accept(Line(), procedure.HeaderTooLong())) return;
  roles.push_back(Role::kTransition);
}

// Clears what the last waypoint left, so that a missing field cannot take over its value. The
// field lines may stay stale, since they are read only for fields this waypoint has.
void State::StartWaypoint() {
  for (int i = 0; i < kFieldCount; ++i) {
    values[i].clear();
    present[i] = false;
  }
  roles.push_back(Role::kWaypoint);
}

void State::StartInWaypoint(std::string_view name) {
  for (int i = 0; i < kFieldCount; ++i) {
    if (name != kFieldNames[i]) continue;
    field = static_cast<Field>(i);
    // When a field is repeated the last one counts: Name elements "ABC" and "DEF" give "DEF", not
    // "ABCDEF".
    values[i].clear();
    present[i] = true;
    field_lines[i] = Line();
    roles.push_back(Role::kField);
    // Text is wanted only here: elsewhere expat passes over it without a call.
    XML_SetCharacterDataHandler(parser, OnText);
    return;
  }
  Ignore();
}

void State::Text(std::string_view text) {
  // The text handler stays on while a field's child element is ignored, so this check must drop
  // the child's text: "AB<x>C</x>D" yields "ABD".
  if (ignored_depth > 0 || roles.empty() || roles.back() != Role::kField) return;
  std::string& value = values[field];
  // Expat may report one text in several pieces, so the limit applies to the sum, before the piece
  // is appended.
  if (!WithinLimit(kFieldNames[field], value.size() + text.size(), field_lines[field])) return;
  value.append(text);
}

void State::End() {
  if (ignored_depth > 0) {
    --ignored_depth;
    return;
  }
  // The stack cannot be empty here: expat reports an end only for an element it started, and each
  // start either pushed a role, raised the ignored depth or refused the document.
  const Role role = roles.back();
  roles.pop_back();
  // The ends of ignored children returned above, so this is the field's own end and not that of an
  // element inside it.
  if (role == Role::kField) XML_SetCharacterDataHandler(parser, nullptr);
  switch (role) {
    case Role::kWaypoint:
      return EndWaypoint();
    case Role::kTransition:
      return procedure.EndTransition();
    case Role::kProcedure:
      return EndProcedure();
    case Role::kAirport:
      return EndAirport();
    case Role::kDocument:
    case Role::kField:
      return;
  }
}

// A missing field is reported at the waypoint's end, as it has no line of its own; a bad number is
// reported at the line where its field began. An empty result means the document is already
// refused.
std::optional<Millionths> State::Coordinate(Field which, size_t digits) {
  const std::string what(kFieldNames[which]);
  if (!present[which]) {
    Refuse(Line(), "a waypoint without " + what);
    return std::nullopt;
  }
  std::optional<Millionths> value = ToMillionths(values[which], digits);
  if (!value)
    Refuse(field_lines[which], what + " " + Quoted(values[which]) + " is not a decimal number");
  return value;
}

void State::EndWaypoint() {
  // Coordinates come before the name, so even a waypoint that would be left out must have two
  // readable ones, or the whole document is refused.
  std::optional<Millionths> latitude = Coordinate(kLatitude, kLatitudeDigits);
  if (!latitude) return;
  std::optional<Millionths> longitude = Coordinate(kLongitude, kLongitudeDigits);
  if (!longitude) return;
  const std::string_view name = TrimSpaces(values[kName]);
  // Latitude and longitude must both be zero for a named waypoint to be left out; a fix on the
  // equator with another longitude is kept.
  if (!IsFixName(name) || (latitude->zero && longitude->zero)) {
    ++result.left_out.waypoints_by_type[std::string(TrimSpaces(values[kType]))];
    return;
  }
  // A name that gets this far is not empty, so its element was present and its line is set.
  if (!Fits("the waypoint Name", name, field_lines[kName])) return;
  ModelPoint fix{std::string(name), std::move(latitude->field), std::move(longitude->field)};
  if (!Accept(field_lines[kName], PointLineTooLong(fix))) return;
  procedure.AddFix(std::move(fix));
}

void State::EndProcedure() {
  // Refused before the procedure's points are copied for each runway, so
  // that no document makes an airport larger than this.
  airport_points += procedure.Points();
  if (!Accept(procedure.Line(), TooManyPoints(airport_points))) return;
  if (kind == &kSidNames) return procedure.MoveTo(airport.sid, sid_starts);
  procedure.MoveTo(airport.star, star_starts);
}

// Sids and stars are checked apart, so an entry in one list does not clash with the same entry in
// the other. The refusal points at the later of the two and names the line of the earlier.
void State::EndAirport() {
  for (const auto& [lines, starts] :
       {std::pair{&airport.sid, &sid_starts}, std::pair{&airport.star, &star_starts}}) {
    const std::optional<ListedTwice> twice = FirstListedTwice(*lines);
    if (!twice) continue;
    return Refuse((*starts)[twice->later],
                  ListedTwiceText((*lines)[twice->later],
                                  "line " + std::to_string((*starts)[twice->earlier])));
  }
  result.airports.push_back(std::move(airport));
}

// One parser serves every document this reader reads. If creating it fails, the destructor does
// not run, but state_ is already complete and frees itself.
ProceduresXmlReader::ProceduresXmlReader() : state_(std::make_unique<State>()) {
  state_->parser = XML_ParserCreate(nullptr);
  if (state_->parser == nullptr) throw std::bad_alloc();
}

ProceduresXmlReader::~ProceduresXmlReader() { XML_ParserFree(state_->parser); }

namespace {

std::string NotWellFormed(XML_Parser parser) {
  return std::to_string(XML_GetCurrentLineNumber(parser)) + ":" +
         std::to_string(XML_GetCurrentColumnNumber(parser) + 1) + ": " +
         XML_ErrorString(XML_GetErrorCode(parser));
}

// Moves up to `size` of the first bytes of `bytes` to `buffer`, and returns
// how many.
size_t TakeBytes(std::string_view& bytes, char* buffer, size_t size) {
  const size_t taken = std::min(size, bytes.size());
  std::memcpy(buffer, bytes.data(), taken);
  bytes.remove_prefix(taken);
  return taken;
}

DocumentRead ReadDocument(State& state, const DocumentBytes& read, bool whole) {
  if (!XML_ParserReset(state.parser, nullptr)) throw std::bad_alloc();
  state.result = DocumentRead();
  state.failure = nullptr;
  state.roles.clear();
  state.ignored_depth = 0;
  SetHandlers(state);
  if (FeedDocument(state.parser, read, whole) == XML_STATUS_ERROR) {
    // An error has three possible causes, tried in this order: a kept exception, a refusal, and
    // XML that is not well formed. For the first two expat's own error would only say that parsing
    // was aborted.
    if (state.failure) std::rethrow_exception(state.failure);
    if (state.result.problem.empty()) state.result.problem = NotWellFormed(state.parser);
  }
  // Airports completed before the problem are dropped as well, so a document is taken whole or not
  // at all.
  if (!state.result.problem.empty()) {
    state.result.airports.clear();
    state.result.left_out = ImportLeftOut();
  } else if (!whole) {
    // The start of a document showing no problem proves nothing about the rest, so its airports
    // and counts are not passed on.
    state.result = DocumentRead();
  }
  // The result is a member of the state, which a plain return would copy; the next read replaces
  // what the move leaves.
  return std::move(state.result);
}

}  // namespace

DocumentRead ProceduresXmlReader::Read(std::string_view head, File& rest) {
  return ReadDocument(
      *state_,
      [&](char* buffer, size_t size) {
        // `head` shrinks with each call, and the file is read only once it is empty. One call does
        // not mix the two, so it may return fewer bytes than asked while the file has more.
        return head.empty() ? rest.Read(buffer, size) : TakeBytes(head, buffer, size);
      },
      true);
}

DocumentRead ProceduresXmlReader::Read(std::string_view bytes, bool whole) {
  return ReadDocument(
      *state_, [&](char* buffer, size_t size) { return TakeBytes(bytes, buffer, size); }, whole);
}

}  // namespace sidstar
