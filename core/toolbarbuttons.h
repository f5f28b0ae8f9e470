#pragma once

#include <array>
#include <cstddef>

// The shared toolbar's buttons by the object names every screen's layout
// uses, in the order the toolbar creates them.
inline constexpr std::array<const char *, 42> ToolbarButtonNames = {
    "ButtonBD", "ButtonSMM", "ButtonXLS", "ButtonPX",  "ButtonSL",  "ButtonZK",  "ButtonZJ",    "ButtonJS",
    "ButtonJG", "ButtonKK",  "ButtonADD", "ButtonUPD", "ButtonDEL", "ButtonOK",  "ButtonSS",    "ButtonEND",
    "ButtonPRT", "ButtonYG", "ButtonSP",  "ButtonPX1", "ButtonPX2", "ButtonPX3", "ButtonPX4",   "ButtonPX5",
    "ButtonHY", "ButtonGH",  "ButtonM1",  "ButtonM2",  "ButtonTT",  "ButtonDC",  "ButtonDR",    "ButtonQX",
    "ButtonOFC", "ButtonGM", "ButtonA1",  "ButtonA2",  "ButtonS1",  "ButtonPhone", "Button1",   "Button2",
    "Button3",  "Button4",
};

// The same buttons as typed names, in the same order: code reaches a
// button through its name here, never through its object name.
enum class ToolbarButton : int {
    BD, SMM, XLS, PX, SL, ZK, ZJ, JS,
    JG, KK, ADD, UPD, DEL, OK, SS, END,
    PRT, YG, SP, PX1, PX2, PX3, PX4, PX5,
    HY, GH, M1, M2, TT, DC, DR, QX,
    OFC, GM, A1, A2, S1, Phone, B1, B2,
    B3, B4,
};
inline constexpr std::size_t ToolbarButtonCount = ToolbarButtonNames.size();
static_assert(static_cast<std::size_t>(ToolbarButton::B4) + 1 == ToolbarButtonCount);

constexpr const char *ToolbarButtonName(ToolbarButton button) {
    return ToolbarButtonNames[static_cast<std::size_t>(button)];
}
