/*
 * Cuts a script into command lines for a runner to execute. ParseScenario hands each raw line to
 * Tokenize, drops those with no tokens, and makes the first token the command and the rest its
 * arguments. The quoted flag stays on each argument, since handlers use it to tell a text from a
 * number.
 */
#include "scenario/ScenarioScript.h"

#include <cctype>
#include <sstream>

namespace gf {

namespace {

std::vector<ScenarioToken> Tokenize(const std::string& line, int number) {
    std::vector<ScenarioToken> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The cast matters: isspace is undefined for negative values, which a plain char can have
        // for non-ASCII bytes.
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            ScenarioToken token{"", true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char ch = line[i++];
                // A backslash takes the next character as it stands, so \n gives n, not a line
                // break.
                if (ch == '\\' && i < line.size()) {
                    token.text += line[i++];
                } else if (ch == '"') {
                    closed = true;
                    break;
                } else {
                    token.text += ch;
                }
            }
            if (!closed)
                throw ScenarioError(number, "a quoted text is not closed; add the ending \".");
            tokens.push_back(std::move(token));
        } else {
            // Inside a word '#' belongs to it: Rock#2 names the second object called Rock.
            ScenarioToken token;
            // A quote also ends a word, so a"b c" gives two tokens, a and b c.
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) &&
                   line[i] != '"')
                token.text += line[i++];
            tokens.push_back(std::move(token));
        }
    }
    return tokens;
}

}  // namespace

std::vector<ScenarioLine> ParseScenario(const std::string& text) {
    std::vector<ScenarioLine> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before empty lines are dropped, so numbers match the script.
        ++number;
        auto tokens = Tokenize(raw, number);
        if (tokens.empty()) continue;
        if (tokens.front().quoted)
            throw ScenarioError(number, "a line must start with a command, not a quoted text.");
        ScenarioLine line;
        line.number = number;
        line.command = tokens.front().text;
        line.args.assign(tokens.begin() + 1, tokens.end());
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace gf
