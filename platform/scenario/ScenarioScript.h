#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace gf {

struct ScenarioToken {
    std::string text;
    bool quoted = false;
};

// One command line of a scenario script: the command word and its arguments.
struct ScenarioLine {
    int number = 0;
    std::string command;
    std::vector<ScenarioToken> args;
};

// A script line that can't be understood; carries its line number.
class ScenarioError : public std::runtime_error {
  public:
    ScenarioError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
    int line() const { return line_; }

  private:
    int line_;
};

// Splits a script into lines of words and "quoted texts" (\" and \\ inside quotes);
// `#` at the start of a word (outside quotes) starts a comment. Blank lines are skipped.
std::vector<ScenarioLine> ParseScenario(const std::string& text);

// A text as a script writes it, in double quotes: for messages that name a script's word.
std::string Quoted(const std::string& text);

}  // namespace gf
