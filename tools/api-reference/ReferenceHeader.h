#pragma once

// The opening of the script API reference: what the notation of its tables means.
inline constexpr const char kReferenceHeader[] = R"md(# Script API reference

This file is generated: `tools/api-reference` starts the script host with every binding the game
adds at start-up and walks what a script can reach. Do not edit it; after changing a binding, write
it again with `cmake --build build --target script_api_reference` (the test
`ApiReference.TheCheckedInReferenceIsWhatTheBindingsMakeNow` fails while it differs from the
bindings). The guide to making a game is `docs/making-a-game.md`.

How to read the tables:

- `(A, B) -> R`: the arguments a function takes, in order, and what it returns (nothing written:
  it returns undefined). `[A]` at the end may be left out. `(A) or (A, B)`: the function takes
  either form, chosen by the number of arguments. Any other number of arguments is refused with
  "wrong number of arguments".
- A method is called on an object of its class or of a class that extends it; `(static)` marks a
  function of the class itself (`engine.Sprite.create(...)`).
- `number`: any value, by the language's number conversion. `int`, `uint`, `uint16`, `uint8`: the
  same, made a whole number (NaN refused, fractions cut towards zero; `int` and `uint` clamp to
  their range, `uint16` wraps, `uint8` keeps the low 8 bits of the `uint16`). `bool`: any value,
  by its truth. `string`: any value, as text. `any`: any value, not read.
- `Point` is `{x, y}`, `Size` `{width, height}`, `Rect` `{x, y, width, height}` (in points),
  `Color3B` `{r, g, b}` and `Color4B` `{r, g, b, a}` (0 to 255; a missing `a` is 255).
- `object`: a plain object (a dictionary of strings, numbers, arrays, objects and bound objects);
  `array`: a script array of such values.
- A class name (`Node`, `GameInfo`) as an argument: an object of that class or of one that extends
  it; as a result: such an object, or null. `A...`: any number of them.
- `function`: a script function; the `any` after it is the `this` it is called with.
- A row that says "not recorded" is a hand-written binding that declares no signature: only its
  smallest number of arguments is known.
- `engine.Wnd`'s methods work on every node (each node is a window), called as
  `engine.Wnd.prototype.GetStyle.call(node)`.

)md";
