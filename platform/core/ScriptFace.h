#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gf {

// A field value as scripts read it: a flag, a number or a text.
using FieldValue = std::variant<bool, double, std::string>;

// What one component shows scripts and tools by name: its class name, the fields tests check and
// the operations they may call, also those no control is bound to. Filled by Component::Publish.
class ScriptFace {
  public:
    struct Operation {
        std::string name;
        bool takesArgument = false;
        std::function<void(double)> run;
    };

    void SetType(std::string type) { type_ = std::move(type); }
    const std::string& type() const { return type_; }

    void Field(std::string name, FieldValue value);
    void Call(std::string name, std::function<void()> run);
    void CallWith(std::string name, std::function<void(double)> run);

    std::optional<FieldValue> FindField(std::string_view name) const;
    const Operation* FindOperation(std::string_view name) const;

    // "true", "false", the shortest decimal form, or the text itself.
    static std::string Describe(const FieldValue& value);

  private:
    std::string type_;
    std::vector<std::pair<std::string, FieldValue>> fields_;
    std::vector<Operation> operations_;
};

}  // namespace gf
