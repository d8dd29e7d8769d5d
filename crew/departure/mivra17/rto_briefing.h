// The RTO briefing and the first officer's before-takeoff actions.
#pragma once

#include "framework/gauge_abi.h"

namespace talvorn::mivra17 {

// Tick elements, in update order.
void rto_briefing_on_green();           // the briefing led with green in RTO BRIEF
void before_takeoff_actions();          // lights, switches, packs; then the packs-off setting

// The page's RTO button.
abi::i32 GAUGE_STDCALL rto_button(const abi::MousePosition*, abi::u32);

}  // namespace talvorn::mivra17
