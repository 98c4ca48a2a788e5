#pragma once

#include <map>
#include <string>
#include <string_view>

namespace gf {

// Remote configuration values; locally a map that tests and scripts set.
class RemoteSettings {
  public:
    bool GetBool(std::string_view key, bool fallback) const {
        auto it = bools_.find(key);
        return it == bools_.end() ? fallback : it->second;
    }
    void SetBool(std::string key, bool value) { bools_[std::move(key)] = value; }

  private:
    std::map<std::string, bool, std::less<>> bools_;
};

}  // namespace gf
