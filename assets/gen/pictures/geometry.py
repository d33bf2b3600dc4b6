"""Geometric numbers the pictures were sized from, exported to .geometry so the
scene code's tests can check them against the layout."""
from . import checkup, dialogue, finale, mainscene, minigames, treatment


def numbers():
    d = dialogue
    return [
        ("finish_button_size", mainscene.FINISH_SIZE),
        ("finish_button_pos", (0.215625 * 640 + 640, 0.923958 * 960)),
        ("hint_hand_pos", (0.740625 * 640, 0.883333 * 960)),
        ("xray_machine_size", checkup.MACHINE),
        ("xray_machine_anchor", (0.2, 0.5)),
        ("xray_probe_pos", (0.142188 * 640, 0.072917 * 960)),
        ("xray_probe_scale", (0.05,)),
        ("xray_window", (-125, -70, 194, 120)),
        ("patient_body_size", checkup.BODY),
        ("patient_face_child", (0.309896 * 640, 0.482617 * 960)),
        ("patient_body_pos", (0.497396 * 640, 0.348633 * 960)),
        ("mask_target", (0.44323 * 640, 0.477476 * 960)),
        ("stethoscope_size", checkup.STETHO),
        ("mask_size", checkup.MASK),
        ("ecg_leads_size", checkup.LEADS),
        ("doctor_head_size", d.HEAD),
        ("doctor_body_size", d.BODY),
        ("doctor_coat_size", d.COAT),
        ("doctor_pants_size", d.PANTS),
        ("doctor_shoes_size", d.SHOES),
        ("doctor_cap_size", d.CAP),
        ("doctor_hair_size", d.HAIR),
        ("doctor_face_centre", d.FACE_C + (d.FACE_R,)),
        ("dialogue_body_pos", (0.778125 * 640, 0.111328 * 960)),
        ("dialogue_head_pos", (0.765104 * 640, 0.535156 * 960)),
        ("dialogue_pants_pos", (0.778125 * 640, 0.042969 * 960)),
        ("dialogue_coat_pos", (0.776823 * 640, 0.324219 * 960)),
        ("dressup_body_pos", (0.470833 * 640, 0.401367 * 960)),
        ("dressup_head_pos", (0.461719 * 640, 0.810547 * 960)),
        ("dressup_pants_pos", (0.468229 * 640, 0.332031 * 960)),
        ("dressup_coat_pos", (0.468229 * 640, 0.614258 * 960)),
        ("dressup_shoes_pos", (0.496875 * 640, 0.085938 * 960)),
        ("dress_panel_size", d.PANEL),
        ("coat_item_size", d.COAT_ITEM),
        ("map_entry_scale", (0.7,)),
        ("jump_tile_size", minigames.TILE),
        ("jump_tile_scale", (0.9,)),
        ("jump_doctor_size", minigames.JUMP_DOCTOR),
        ("jump_doctor_rest", (0.303126 * 640, 0.554583 * 960)),
        ("jump_candy_good", (0.13125 * 640, 0.108333 * 960)),
        ("jump_candy_bad", (0.13125 * 640, 0.158333 * 960)),
        ("jump_s3", (0.523438 * 640, 0.416666 * 960)),
        ("jump_s4", (0.323437 * 640, 0.340417 * 960)),
        ("jump_s5", (0.115626 * 640, 0.262083 * 960)),
        ("jump_tile_band", minigames.TILE_BAND),
        ("jump_candy_good_foot", (minigames.CANDY_GOOD_FOOT,)),
        ("jump_candy_bad_foot", (minigames.CANDY_BAD_FOOT,)),
        ("jump_candy_bad_scale", (0.95,)),
        ("jump_doctor_feet", (minigames.JUMP_DOCTOR_FEET,)),
        ("cutter_size", treatment.CUTTER),
        ("laser_size", treatment.LASER),
        ("scissor_frame_size", treatment.SCISSOR_FRAME),
        # Examination tools: the drawn point each one is tested by, from the picture's
        # centre (y up, scale 1).
        ("thermometer_tip", checkup.THERMO_TIP),
        ("ear_light_beam", checkup.EAR_LIGHT_BEAM),
        ("ear_glow_lit", checkup.EAR_GLOW_LIT),
        ("dropper_nozzle", checkup.DROPPER_NOZZLE),
        ("syringe_needle", checkup.SYRINGE_NEEDLE),
        ("hit_germ_body", minigames.GERM_BODY),
        ("hit_coin_body", minigames.COIN_BODY),
        ("hit_clock_body", minigames.CLOCK_BODY),
        ("hit_bomb_body", minigames.BOMB_BODY),
        ("hit_bat_head", minigames.BAT_HEAD),
        ("hit_rim_top", (minigames.RIM_TOP,)),
        # Working points of the ear and lung tools, in each picture's own points
        # (origin bottom-left): where the drawn nozzle, cotton, jaws or beam end lies.
        ("ear_water_nozzle", treatment.WATER_NOZZLE),
        ("ear_cleaner_cotton", treatment.CLEANER_COTTON),
        ("ear_picker_jaws", treatment.PICKER_JAWS),
        ("ear_canal", treatment.EAR_CANAL),
        ("laser_light_size", treatment.LASER_LIGHT),
        ("laser_beam_end", treatment.LASER_BEAM_END),
        # Boxes (x0 y0 x1 y1, the picture's points, origin bottom-left) of the parts of
        # pictures that must stay in sight.
        ("finish_tab", (mainscene.FINISH_TAB[0], mainscene.FINISH_SIZE[1] - mainscene.FINISH_TAB[1] - mainscene.FINISH_TAB[3],
                        mainscene.FINISH_TAB[0] + mainscene.FINISH_TAB[2], mainscene.FINISH_SIZE[1] - mainscene.FINISH_TAB[1])),
        ("pharmacy_sign", (d.PHARMACY_SIGN[0], 960 - d.PHARMACY_SIGN[1] - d.PHARMACY_SIGN[3],
                           d.PHARMACY_SIGN[0] + d.PHARMACY_SIGN[2], 960 - d.PHARMACY_SIGN[1])),
        ("cream_nozzle", treatment.CREAM_NOZZLE),
        ("pump_nozzle", treatment.PUMP_NOZZLE),
        *features(),
    ] + finale.numbers()


# ---- working points -----------------------------------------------------------------
# Where each picture draws the point the scenes test (a tool's tip, a hand's fingertip,
# a panel's label row, a figure's joint), in the picture's own points with the origin
# at its lower-left corner and y up, as the scenes place children.  Exported to
# .geometry as "<picture>#<feature>  x  y".  To add a row: name the picture as the
# scene loads it, a short feature name, and the point, taken from the constant the
# drawing function itself uses, so that the picture and its row cannot disagree.
FEATURES = [
    ("stichingscene/niddle.png", "tip", treatment.NEEDLE_TIP),
    ("stichingscene/niddle.png", "eye", treatment.NEEDLE_EYE),
    ("common/hand.png", "fingertip", mainscene.HAND_TIP),
    ("checkupscene/blood pressure/5.png", "dial", checkup.CUFF_DIAL),
    ("checkupscene/blood pressure/2.png", "ball", checkup.BULB_BALL),
    ("heartoperationscene/used tool/1.png", "tip", (treatment.TOOL1[0] * 0.5, treatment.TOOL1[1] * 0.65)),
    *[("heartoperationscene/used tool/1%s.png" % k, "dot", treatment.MARK_DOT[k]) for k in "abcd"],
    ("heartoperationscene/used tool/scissor.png", "blades", treatment.SCISSOR_BLADE),
    ("bodycutscene/cutter.png", "blade", (treatment.CUTTER[0] / 2 - 10, treatment.CUTTER[1] / 2 + 115)),
    ("HitMiniGame/hihg-score-popup.png", "score_row", (minigames.RESULT_X, minigames.RESULT_ROWS["score"])),
    ("HitMiniGame/hihg-score-popup.png", "best_row", (minigames.RESULT_X, minigames.RESULT_ROWS["best"])),
    ("HitMiniGame/hihg-score-popup.png", "stars", (minigames.RESULT_STARS[1], minigames.RESULT_STAR_Y)),
    ("HitMiniGame/hihg-score-popup.png", "body", minigames.RESULT_BODY),
    ("checkupscene/tool/1.png", "head", checkup.STETHO_HEAD),
    ("checkupscene/ecg/ecg.png", "pad", checkup.LEADS_PAD),
    ("checkupscene/tool/2.png", "cup", checkup.MASK_CUP),
    ("checkupscene/tool/steam.png", "fog", checkup.STEAM_FOG),
    ("checkupscene/bg.png", "oxygen_dial", checkup.OXYGEN_DIAL),
    ("checkupscene/x-ray/machine.png", "lens", checkup.XRAY_LENS),
    ("bodycutscene/cutton-tool2.png", "ball", treatment.COTTON_BALL),
    ("bodycutscene/liged.png", "patch", treatment.SWAB_PATCH),
    ("bodycutscene/simple-cut.png", "end", treatment.CUT_END),
    ("lungscene/lazer-aim.png", "cross", treatment.LASER_AIM_CROSS),
    *[("bodycutscene/snacher-%d.png" % k, "hook", treatment.RETRACTOR_HOOK[k]) for k in (1, 2)],
    ("mainscene/play.png", "triangle_tip", mainscene.PLAY_TIP),
    *[("doctor dressup/caps/%d.png" % k, "band", dialogue.CAP_BAND) for k in range(1, 6)],
    ("doctor dressup/character/face.png", "crown", dialogue.CROWN),
]


def features():
    return [(path + "#" + name, point) for path, name, point in FEATURES]
