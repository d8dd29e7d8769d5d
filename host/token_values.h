// The simulator's token values by token number. A gauge's token record points at its value, so
// a value never moves; the tokens in use (all below 4096) are found by index, not searched for.
#pragma once

#include <array>
#include <map>

#include "framework/gauge_abi.h"

namespace talvorn::host {

class TokenValues {
 public:
  // The value of a token, 0 until set; its address stays valid as long as this table.
  double& value(abi::u32 token) { return token < kDirect ? direct_[token] : others_[token]; }
  double get(abi::u32 token) const {
    if (token < kDirect) return direct_[token];
    auto it = others_.find(token);
    return it == others_.end() ? 0.0 : it->second;
  }

 private:
  static constexpr abi::u32 kDirect = 4096;
  std::array<double, kDirect> direct_{};
  std::map<abi::u32, double> others_;
};

}  // namespace talvorn::host
