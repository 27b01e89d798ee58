// JSON documents read with their nesting limited while they are parsed, and freed without allocating.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm::platform {

// Takes a document apart from its leaves up, so that freeing it allocates nothing. The library frees a list or an
// object by first moving its members into a new list of its own; when memory has run out, that throws inside a
// destructor and ends the program. Recursive: only for documents whose depth is limited (as ParseJsonLimited
// limits it, or as the program builds them). Kept out of the library's exports, as the rest of the run time.
template <class Json>
[[gnu::visibility("hidden")]] void Dismantle(Json& doc) noexcept {
  if (doc.is_array()) {
    auto& members = doc.template get_ref<typename Json::array_t&>();
    for (Json& member : members) Dismantle(member);
    members.clear();
  } else if (doc.is_object()) {
    auto& members = doc.template get_ref<typename Json::object_t&>();
    for (auto& member : members) Dismantle(member.second);
    members.clear();
  }
}

// Dismantles a document when the scope ends, whether it ends in an error or not.
template <class Json>
class DismantledOnExit {
 public:
  explicit DismantledOnExit(Json& doc) : doc_(doc) {}
  ~DismantledOnExit() { Dismantle(doc_); }
  DismantledOnExit(const DismantledOnExit&) = delete;
  DismantledOnExit& operator=(const DismantledOnExit&) = delete;

 private:
  Json& doc_;
};

namespace detail {

// Builds the document from the parser's events, as the library's own reader does, with the depth counted.
template <class Json, class TooDeep>
class LimitedReader {
 public:
  LimitedReader(Json& root, int maxDepth, TooDeep& tooDeep) : root_(root), maxDepth_(maxDepth), tooDeep_(tooDeep) {}

  bool null() { return Value(nullptr); }
  bool boolean(bool v) { return Value(v); }
  bool number_integer(typename Json::number_integer_t v) { return Value(v); }
  bool number_unsigned(typename Json::number_unsigned_t v) { return Value(v); }
  bool number_float(typename Json::number_float_t v, const typename Json::string_t&) { return Value(v); }
  bool string(typename Json::string_t& v) { return Value(std::move(v)); }
  bool binary(typename Json::binary_t& v) { return Value(std::move(v)); }
  bool start_object(std::size_t) { return Open(Json::value_t::object); }
  bool start_array(std::size_t) { return Open(Json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(typename Json::string_t& k) {
    member_ = &(*open_.back())[k];
    return true;
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    throw e;
  }

 private:
  template <class V>
  Json* Place(V&& v) {
    if (open_.empty()) {
      root_ = Json(std::forward<V>(v));
      return &root_;
    }
    Json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(Json(std::forward<V>(v)));
      return &parent.back();
    }
    *member_ = Json(std::forward<V>(v));
    return member_;
  }
  template <class V>
  bool Value(V&& v) {
    Place(std::forward<V>(v));
    return true;
  }
  bool Open(typename Json::value_t type) {
    // Refused before the list or object is built: the document is never deeper than the limit.
    if (static_cast<int>(open_.size()) >= maxDepth_) tooDeep_();
    open_.reserve(static_cast<size_t>(maxDepth_));
    open_.push_back(Place(type));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  Json& root_;
  int maxDepth_;
  TooDeep& tooDeep_;
  std::vector<Json*> open_;  // the lists and objects open, outermost first
  Json* member_ = nullptr;   // the value of the object's key read last
};

}  // namespace detail

// Parses the whole of `text` into `doc`. A list or object that would be the (maxDepth + 1)th level (the document
// itself is the first) calls tooDeep, which throws, before it is built. The library's parse_error and out_of_range
// pass as they are, and so does std::bad_alloc; the document is then dismantled (what was built of it) and empty.
template <class Json, class TooDeep>
[[gnu::visibility("hidden")]] void ParseJsonLimited(const std::string& text, int maxDepth, TooDeep tooDeep, Json& doc) {
  detail::LimitedReader<Json, TooDeep> reader(doc, maxDepth, tooDeep);
  try {
    Json::sax_parse(text, &reader);
  } catch (...) {
    Dismantle(doc);
    doc = Json();
    throw;
  }
}

}  // namespace qm::platform
