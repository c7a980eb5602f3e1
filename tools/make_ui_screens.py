#!/usr/bin/env python3
# Writes the screens' templates (data/templates/ui/*.json): the menu, level, game and store
# screens, the level and store cards and the two popups. Object references in the written
# data are relative to each template's root; here they are written relative to their object
# ("~/" marks one relative to the root).
import json, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'templates', 'ui')

def rt(amin=(0.5,0.5), amax=None, pos=(0,0), size=(100,100), pivot=(0.5,0.5)):
    amax = amax or amin
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}

def stretch():
    return rt((0,0),(1,1),(0,0),(0,0))

def img(color=None, sprite=None, aspect=False, raycast=True, bare=True):
    c = {"type": "CanvasImage"}
    if not bare: c["drawWithoutSprite"] = False
    if color: c["color"] = color
    if sprite: c["sprite"] = sprite
    if aspect: c["preserveAspect"] = True
    if not raycast: c["raycastTarget"] = False
    return c

def text(s=None, size=40, color="#FFFFFF", align="Center"):
    c = {"type": "CanvasText", "fontSize": size, "color": color, "alignment": align}
    if s is not None: c["text"] = s
    return c

def loc(key, ints=None):
    c = {"type": "TextLocalized", "m_StringReference": {"key": key}}
    if ints: c["intVariables"] = [{"key": k, "variable": v} for k, v in ints]
    return c

def obj(name, comps, children=None, active=True, scale=None):
    o = {"name": name, "components": comps}
    if children: o["children"] = children
    if not active: o["active"] = False
    if scale: o["scale"] = [scale, scale]
    return o

def label(name, key, size=40, color="#FFFFFF", ints=None, r=None):
    return obj(name, [r or stretch(), text(size=size, color=color), loc(key, ints)])

def sender(category, name):
    return {"type": "UISignalSender", "category": category, "name": name}

def button(name, r, color, key, category, signal, size=40, text_color="#FFFFFF", extra=None):
    comps = [r, img(color, "UIRound"), sender(category, signal),
             {"type": "CanvasButton", "onClick": [{"object": ".", "component": "UISignalSender", "method": "Send"}]}]
    return obj(name, comps + (extra or []), [label("Label", key, size, text_color)])

def coins_panel(name, r):
    return obj(name, [r, img("#00000055", "UIRound")], [
        obj("Icon", [rt((0,0.5),(0,0.5),(40,0),(56,56)), img(sprite="UICoin", raycast=False)]),
        # Between the icon and the button, wide enough for 99999 coins with a margin.
        obj("Amount", [rt((0,0),(1,1),(-17.5,0),(-180,0)), text(size=38, align="Center"),
                       {"type": "TextFromScriptable", "text": "{0}", "intVariables": [{"key": 0, "variable": "Coins"}]}]),
        button("More", rt((1,0.5),(1,0.5),(-55,0),(96,66)), "#F2A93B", "more_coins", "UIGlobalListeners", "Coins50Reward", 32),
    ])

def back_button():
    return button("Back", rt((0,1),(0,1),(110,-70),(180,90)), "#5A6B8C", "back", "Menu", "Back", 34)

def background(color):
    return obj("Background", [stretch(), img(color)])

def portrait(name, pos, happy="IsVictory", eyes="EyeOpen"):
    # Laid out as on the character: the parts share its origin, at its offsets (world units).
    unit = 230
    def part(n, offset, sprite=None):
        image = img(sprite=sprite, raycast=False, bare=False)
        image["unitSize"] = unit
        return obj(n, [rt(pos=(0, offset * unit), size=(0, 0)), image])
    # The eyes are the character's own, not the skin's: a fixed picture per portrait.
    parts = [part("Bumps", 0.3), part("Body", 0), part("Eyes", 0.07, eyes), part("Whiskers", -0.08),
             part("Mouth", -0.12)]
    return obj(name, [rt(pos=pos, size=(260, 260)),
                      {"type": "EndGamePlayerSkin", "isVictory": happy,
                       "body": {"object": "Body", "component": "CanvasImage"},
                       "mouth": {"object": "Mouth", "component": "CanvasImage"},
                       "whiskers": {"object": "Whiskers", "component": "CanvasImage"},
                       "bumps": {"object": "Bumps", "component": "CanvasImage"}}], parts)

menu = obj("Menu", [stretch()], [
    background("#8FD3F4"),
    label("Title", "title", 96, "#2B3A55", r=rt((0.5,1),(0.5,1),(0,-300),(700,160))),
    portrait("Hero", (0, 90), "UIMenuSmile"),
    button("Play", rt((0.5,0.5),(0.5,0.5),(0,-140),(380,130)), "#3BB273", "play", "Menu", "Play", 56),
    button("Store", rt((0.5,0.5),(0.5,0.5),(0,-300),(380,110)), "#7B61FF", "store", "Menu", "Store", 44),
    coins_panel("Coins", rt((1,1),(1,1),(-180,-70),(330,86))),
    obj("Language", [rt((0.5,0),(0.5,0),(0,90),(300,80)), img("#5A6B8C", "UIRound"), {"type": "LanguageSwitch"},
                     {"type": "CanvasButton", "onClick": [{"object": ".", "component": "LanguageSwitch", "method": "Next"}]}],
        [label("Label", "language", 34)]),
])

levels = obj("Levels", [stretch()], [
    background("#B8E1FF"),
    label("Header", "levels", 64, "#2B3A55", r=rt((0.5,1),(0.5,1),(0,-70),(400,100))),
    back_button(),
    obj("Grid", [stretch(),
                 {"type": "UILevelsCreator", "levelButtonTemplate": "LevelCardTemplate",
                  "starActive": "UIStarOn", "starInactive": "UIStarOff"},
                 {"type": "CanvasGridLayout", "cellSize": [150, 180], "spacing": [16, 18], "columns": 4, "paddingTop": 170}]),
], active=False)

game = obj("Game", [stretch()], [
    obj("TopBar", [rt((0,1),(1,1),(0,-75),(0,150)), img("#00000033", raycast=False)], [
        button("Restart", rt((0,0.5),(0,0.5),(105,0),(180,100)), "#F2A93B", "restart", "UIGameListeners", "RestartLevel", 30),
        button("Close", rt((1,0.5),(1,0.5),(-80,0),(120,100)), "#E5534B", "close", "UIGameListeners", "CloseGameplay", 30),
        label("LevelNumber", "level", 44, "#FFFFFF", [(0, "CurrentLevel")], rt((0.5,0.5),(0.5,0.5),(0,0),(300,80))),
    ]),
    # The bar's widths are the ink bar's own (the stars follow from them), 720 units in all: a
    # scale on the frame and on the fill keeps it inside the screen with a margin each side.
    obj("InkBar", [rt((0.5,1),(0.5,1),(0,-190),(720,44)), img("#2B3A55AA", "UIRound", raycast=False)], [
        obj("Fill", [rt((0,0.5),(0,0.5),(5,0),(710.8,30),(0,0.5)), img("#4A90E2", "UIRound", raycast=False)],
            scale=0.9),
    ], scale=0.9),
    obj("Clock", [rt((0.5,1),(0.5,1),(0,-290),(120,120)), img("#FFFFFF", "UICircle", raycast=False)], [
        obj("Seconds", [stretch(), text(size=64, color="#2B3A55"),
                        {"type": "TextFromScriptable", "text": "{0}", "intVariables": [{"key": 0, "variable": "GameCountdown"}]}]),
    ], active=False),
    button("TipButton", rt((1,0),(1,0),(-100,100),(150,110)), "#F2C230", "tip", "UIGameListeners", "ShowTip", 40, "#2B3A55"),
], active=False)

store = obj("Store", [stretch()], [
    background("#D9C8FF"),
    label("Header", "store", 64, "#2B3A55", r=rt((0.5,1),(0.5,1),(0,-190),(400,100))),
    back_button(),
    coins_panel("Coins", rt((1,1),(1,1),(-180,-70),(330,86))),
    obj("Grid", [stretch(), {"type": "UIStoreCardsCreator", "cardTemplate": "StoreCardTemplate"},
                 {"type": "CanvasGridLayout", "cellSize": [200, 240], "spacing": [20, 16], "columns": 3, "paddingTop": 280}]),
    button("Unlock", rt((0.5,0),(0.5,0),(0,140),(440,130)), "#3BB273", "unlock_price", "StoreListeners", "UnlockRandom", 38),
], active=False)

graph = {"type": "ScreenFlowGraph", "startNode": "Menu",
         "nodes": [{"name": "Menu", "screen": {"object": "Menu"}}, {"name": "Levels", "screen": {"object": "Levels"}},
                   {"name": "Game", "screen": {"object": "Game"}}, {"name": "Store", "screen": {"object": "Store"}}],
         "transitions": [
             {"from": "Menu", "category": "Menu", "signal": "Play", "to": "Levels"},
             {"from": "Menu", "category": "Menu", "signal": "Store", "to": "Store"},
             {"from": "Levels", "category": "Menu", "signal": "Back", "to": "Menu"},
             {"from": "Store", "category": "Menu", "signal": "Back", "to": "Menu"},
             {"from": "Levels", "category": "Geral", "signal": "GoToGame", "to": "Game"},
             {"from": "Game", "category": "UIGameListeners", "signal": "CloseGameplay", "to": "Levels"}]}

screens = obj("UI", [
    {"type": "Canvas"},
    {"type": "CanvasScaler", "referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5},
    {"type": "PopupRoot"},
    graph,
], [
    obj("Signals", [{"type": "UIListeners"}]),
    obj("Listeners", [{"type": "UIGlobalListeners"}, {"type": "UIEndGameListeners"}, {"type": "UIGameListeners"}, {"type": "StoreListeners"}]),
    obj("InkBarControl", [{"type": "ProgressBar", "bar": {"object": "~/Game/InkBar/Fill", "component": "RectTransform"},
                           "starsCount": "GameStars"}]),
    menu, levels, game, store,
])

def star(name, x):
    return obj(name, [rt((0.5,0),(0.5,0),(x,28),(38,38)), img(sprite="UIStarOff", aspect=True, raycast=False)])

card = obj("LevelCardTemplate", [
    rt(size=(150,180)), {"type": "CanvasGroup"}, img("#FFFFFF", "UIRound"),
    {"type": "UILevelCard", "canvasGroup": {"object": ".", "component": "CanvasGroup"},
     "levelName": {"object": "Label", "component": "CanvasText"}, "sprite": {"object": "Icon", "component": "CanvasImage"},
     "star1": {"object": "Star1", "component": "CanvasImage"}, "star2": {"object": "Star2", "component": "CanvasImage"},
     "star3": {"object": "Star3", "component": "CanvasImage"}},
    {"type": "CanvasButton", "onClick": [{"object": ".", "component": "UILevelCard", "method": "OnClick", "arg": {"asset": "CurrentLevel"}}]},
], [
    obj("Icon", [rt((0.5,1),(0.5,1),(0,-47),(124,76)), img(aspect=True, raycast=False, bare=False)]),
    obj("Label", [rt((0.5,0),(0.5,0),(0,70),(150,40)), text(size=34, color="#2B3A55")]),
    star("Star1", -44), star("Star2", 0), star("Star3", 44),
], active=False)

store_card = obj("StoreCardTemplate", [
    rt(size=(200,240)), img("#FFFFFF", "UIRound"),
    {"type": "StoreSkinBind",
     "onSkin": [{"object": "Picture", "component": "CanvasImage", "method": "SetSprite"}],
     "onLocked": [{"object": "Lock", "method": "SetActive", "arg": True}, {"object": "Selected", "method": "SetActive", "arg": False}],
     "onDeselected": [{"object": "Lock", "method": "SetActive", "arg": False}, {"object": "Selected", "method": "SetActive", "arg": False}],
     "onSelected": [{"object": "Lock", "method": "SetActive", "arg": False}, {"object": "Selected", "method": "SetActive", "arg": True}]},
    {"type": "CanvasButton", "onClick": [{"object": ".", "component": "StoreSkinBind", "method": "Select"}]},
], [
    # The picture at half its own size at the bottom, the marks in the strip above it: the ears
    # of every skin reach the picture's top corners, so a mark over them would hide them.
    obj("Picture", [rt((0.5,0),(0.5,0),(0,97),(170,170)), img(aspect=True, raycast=False, bare=False)]),
    # A light veil and a corner badge: the skin stays readable while locked.
    obj("Lock", [stretch(), img("#2B3A5540", "UIRound", raycast=False)], [
        obj("Badge", [rt((0,1),(0,1),(29,-29),(44,44)), img("#2B3A55", "UICircle", raycast=False)], [
            obj("Mark", [stretch(), text("?", 32, "#FFFFFF")])])]),
    obj("Selected", [rt((1,1),(1,1),(-29,-29),(44,44)), img("#3BB273", "UICircle", raycast=False)], active=False),
], active=False)

def panel(name, key, color, children):
    return obj(name, [rt(size=(600, 900)), img(color, "UIRound")],
               [label("Title", key, 60, "#FFFFFF", r=rt((0.5,1),(0.5,1),(0,-90),(560,110)))] + children, active=False)

win = panel("Win", "you_win", "#3BB273", [
    obj("Stars", [rt(pos=(0,240), size=(420,120)),
                  {"type": "UIStarsView", "stars": "GameStars", "starActive": "UIStarOn", "starInactive": "UIStarOff",
                   "star1": {"object": "Star1", "component": "CanvasImage"}, "star2": {"object": "Star2", "component": "CanvasImage"},
                   "star3": {"object": "Star3", "component": "CanvasImage"}}],
        [obj("Star%d" % (i+1), [rt(pos=(-130 + 130*i, 0), size=(110,110)), img(sprite="UIStarOff", aspect=True, raycast=False)]) for i in range(3)]),
    portrait("Portrait", (0, -15), eyes="EyeClosed"),
    button("Next", rt((0.5,0),(0.5,0),(0,250),(380,110)), "#2B3A55", "next", "UIEndGameListeners", "Next", 48),
    button("CoinsReward", rt((0.5,0),(0.5,0),(0,110),(380,100)), "#F2A93B", "coins_reward", "UIEndGameListeners", "CoinsReward", 36),
])
lose = panel("Lose", "you_lose", "#E5534B", [
    portrait("Portrait", (0, 120), eyes="EyeCry"),
    button("TryAgain", rt((0.5,0),(0.5,0),(0,250),(380,110)), "#2B3A55", "try_again", "UIEndGameListeners", "TryAgain", 48),
    button("Skip", rt((0.5,0),(0.5,0),(0,110),(380,100)), "#F2A93B", "skip", "UIEndGameListeners", "Skip", 40),
])
end_popup = obj("EndGamePopup", [
    stretch(), {"type": "Popup"}, img("#00000088"),
    {"type": "BoolVarCall", "variable": "IsVictory",
     "onTrue": [{"object": "Lose", "method": "SetActive", "arg": False}, {"object": "Win", "method": "SetActive", "arg": True},
                {"object": "/UI/Listeners", "component": "UIEndGameListeners", "method": "OnVictory"}],
     "onFalse": [{"object": "Win", "method": "SetActive", "arg": False}, {"object": "Lose", "method": "SetActive", "arg": True}]},
    {"type": "CallOn", "callOn": "OnActivated", "gameEvent": [{"object": ".", "component": "BoolVarCall", "method": "Call"}]},
], [win, lose])

new_skin = obj("NewSkinPopup", [stretch(), {"type": "Popup"}, img("#00000088")], [
    obj("Panel", [rt(size=(560, 700)), img("#7B61FF", "UIRound")], [
        label("Title", "new_skin", 64, "#FFFFFF", r=rt((0.5,1),(0.5,1),(0,-90),(520,110))),
        obj("Picture", [rt(pos=(0, 20), size=(340, 340)), img(aspect=True, raycast=False, bare=False),
                        {"type": "CanvasImageBinding", "variable": "NewSkinSprite"}]),
        obj("Ok", [rt((0.5,0),(0.5,0),(0,110),(300,110)), img("#3BB273", "UIRound"),
                   {"type": "CanvasButton", "onClick": [{"object": "~/.", "component": "Popup", "method": "Hide"}]}],
            [label("Label", "ok", 48)]),
    ]),
])

def fix_paths(o, path):
    """Object references in the data are relative to the template root: make ours so."""
    def fix(v):
        if isinstance(v, dict):
            if "object" in v and isinstance(v["object"], str) and not v["object"].startswith("/"):
                p = v["object"]
                if p.startswith("~/"):
                    v["object"] = p[2:]
                elif p == ".":
                    v["object"] = path or "."
                else:
                    v["object"] = (path + "/" + p) if path else p
            for k, x in v.items():
                if k != "object": fix(x)
        elif isinstance(v, list):
            for x in v: fix(x)
    for c in o.get("components", []): fix(c)
    for ch in o.get("children", []):
        fix_paths(ch, (path + "/" + ch["name"]) if path else ch["name"])

for name, t in [("GameScreens", screens), ("LevelCardTemplate", card), ("StoreCardTemplate", store_card),
                ("EndGamePopup", end_popup), ("NewSkinPopup", new_skin)]:
    fix_paths(t, "")
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(t, f, indent=1, ensure_ascii=False)
        f.write("\n")
