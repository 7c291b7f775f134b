// Cost of one GUI pass, headless: a 40-widget menu page (goal: under 0.5 ms) and text layout alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_system.h"

namespace {

// Builds 45 custom styles, each a copy of the default button style with its own number, font size
// and caption, so that the page makes the GUI switch between sizes and texts as it draws.
std::shared_ptr<tg::GUISkin> MenuSkin() {
    auto skin = std::make_shared<tg::GUISkin>(tg::GUISkin::Default());
    skin->customStyles.resize(45);
    skin->IndexCustomStyles();
    for (int i = 0; i < 45; ++i) {
        tg::GUIStyle& s = skin->customStyles[static_cast<size_t>(i)];
        s = skin->button;
        // The assignment above replaces the whole style, its customIndex too, so the number has to
        // be written after it.
        s.customIndex = i;
        // Gives 18, 24, 30 or 36 in turn: style 7 has 18 + 3 * 6 = 36.
        s.fontSize = 18 + i % 4 * 6;
        s.caption = i % 3 == 0 ? "PLAY" : i % 3 == 1 ? "MORE GAMES" : "LOCKED";
    }
    return skin;
}

// A menu page like the level selection: 30 buttons drawn with captions, 5 boxes, 4 labels, 1 slider.
struct MenuPage : tg::Behaviour {
    std::shared_ptr<tg::GUISkin> skin;
    float slider = 1.5f;
    int clicks = 0;
    void OnGUI() override {
        using namespace tg;
        // GUI::skin takes a plain pointer; the shared_ptr in this component keeps the skin alive
        // while it is in use.
        GUI::skin = skin.get();
        const float W = 1280, H = 720;
        for (int i = 0; i < 30; ++i) {
            // Three columns, filled row by row: button 7 is in column 1 and row 2, so its corner
            // is at x = 0.35 * 1280 = 448 and y = 0.26 * 720 = 187.2.
            Rect r((0.04f + 0.31f * (i % 3)) * W, (0.1f + 0.08f * (i / 3)) * H, 0.3f * W, 0.075f * H);
            if (GUI::Button(r, "", i)) ++clicks;
        }
        for (int i = 0; i < 5; ++i) GUI::Box(Rect(0.01f * W * i, 0, 0.2f * W, 0.1f * H), "", 30 + i);
        for (int i = 0; i < 4; ++i) GUI::Label(Rect(0.83f * W, 0.09f * H * i, 0.1f * W, 0.1f * H), " 150", 15);
        // The returned value is stored and handed back on the next pass, as an immediate-mode
        // slider keeps no value of its own.
        slider = GUI::VerticalSlider(Rect(0.025f * W, 0.4f * H, 0.2f * W, 0.35f * H), slider, 3, 0);
    }
};

void BM_GuiPass_40WidgetMenu(benchmark::State& state) {
    tg::Engine engine;
    auto* gui = engine.AddSystem(std::make_unique<tg::GuiSystem>(engine));
    auto* page = engine.CreateGameObject("menu")->AddComponent<MenuPage>();
    page->skin = MenuSkin();
    // Calls OnGUI by hand between GuiBegin and GuiEnd instead of stepping the engine, so the other
    // work of a frame stays out of the time.
    auto pass = [&] {
        gui->GuiBegin(engine);
        page->OnGUI();
        gui->GuiEnd(engine);
    };
    pass();  // bakes the font atlases
    for (auto _ : state) {
        pass();
        benchmark::DoNotOptimize(gui->drawList().quads.data());
    }
    state.counters["quads"] = static_cast<double>(gui->drawList().quads.size());
}
BENCHMARK(BM_GuiPass_40WidgetMenu)->Unit(benchmark::kMicrosecond);

// One paragraph wrapped into a text area: layout and glyph quads only.
void BM_GuiPass_WrappedParagraph(benchmark::State& state) {
    tg::Engine engine;
    auto* gui = engine.AddSystem(std::make_unique<tg::GuiSystem>(engine));
    const std::string text =
        "Hunt six animals in the tall grass. Hold your breath to steady the scope, then squeeze the trigger; "
        "a head shot counts triple. The clock runs out fast, so pick your targets well.";
    auto pass = [&] {
        gui->GuiBegin(engine);
        tg::GUI::Label(tg::Rect(100, 100, 400, 300), text);
        gui->GuiEnd(engine);
    };
    // An untimed first pass, so that work done only on first use does not count.
    pass();
    for (auto _ : state) pass();
}
BENCHMARK(BM_GuiPass_WrappedParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace
