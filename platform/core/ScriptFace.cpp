/*
 * Keeps what a component publishes as two lists in publishing order and finds entries by exact
 * name with a linear search.
 */
#include "core/ScriptFace.h"

#include <sstream>

namespace gf {

void ScriptFace::Field(std::string name, FieldValue value) {
    fields_.emplace_back(std::move(name), std::move(value));
}

void ScriptFace::Call(std::string name, std::function<void()> run) {
    // Wrapped to ignore its argument, so both kinds of operation run through one signature.
    operations_.push_back({std::move(name), false, [run = std::move(run)](double) { run(); }});
}

void ScriptFace::CallWith(std::string name, std::function<void(double)> run) {
    operations_.push_back({std::move(name), true, std::move(run)});
}

std::optional<FieldValue> ScriptFace::FindField(std::string_view name) const {
    // With duplicate names the first one published wins.
    for (const auto& [field, value] : fields_)
        if (field == name) return value;
    return std::nullopt;
}

const ScriptFace::Operation* ScriptFace::FindOperation(std::string_view name) const {
    for (const Operation& operation : operations_)
        if (operation.name == name) return &operation;
    return nullptr;
}

std::string ScriptFace::Describe(const FieldValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    if (const double* number = std::get_if<double>(&value)) {
        std::ostringstream out;
        // Default stream format, at most six significant digits: 2.0 gives "2" and 0.25 gives
        // "0.25".
        out << *number;
        return out.str();
    }
    return std::get<std::string>(value);
}

}  // namespace gf
