// Any bytes as a scenario script: the parser either splits them into lines or reports a line
// error, and every word it yields goes through the number parse the commands use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/FiniteNumber.h"
#include "scenario/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const gf::ScenarioLine& line : gf::ParseScenario(text)) {
            if (line.command.empty() || line.number < 1) std::abort();
            for (const gf::ScenarioToken& token : line.args) {
                if (auto number = gf::ParseFiniteNumber(token.text);
                    number && !(*number == *number))
                    std::abort();  // a NaN got through
                gf::ParseFiniteFloat(token.text);
            }
        }
    } catch (const gf::ScenarioError& e) {
        if (e.line() < 1) std::abort();
    }
    return 0;
}
