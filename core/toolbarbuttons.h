#pragma once

#include <array>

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
