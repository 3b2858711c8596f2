// Rich text through the parser and the line layout, wrapped and unwrapped.

#include "FuzzSupport.h"
#include "engine/ui/TextLayout.h"

// Lays the input out twice as rich text in one TextLayout, in a box of 300 by 200. The first pass
// is probed for height, caret, index and link with the results dropped; the second turns wrap off
// and stops after the layout.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    engine::TextLayout layout;
    engine::TextLayout::Settings settings;
    settings.rich = true;
    settings.fontSize = 20.0f;
    layout.SetText(fuzz::Text(data, size), settings);
    layout.Layout(engine::Rect{0.0f, 0.0f, 300.0f, 200.0f});
    (void)layout.HeightAt(50.0f);
    (void)layout.CaretBox(layout.PlainText().size() / 2);
    (void)layout.IndexAt({150.0f, 20.0f});
    (void)layout.LinkAt({10.0f, 10.0f});
    settings.wrap = false;
    layout.SetText(fuzz::Text(data, size), settings);
    layout.Layout(engine::Rect{0.0f, 0.0f, 300.0f, 200.0f});
    return 0;
}
