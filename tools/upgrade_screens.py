#!/usr/bin/env python3
"""Writes the upgrade records of the three upgrade screens into their scenes.

  upgrade_screens.py            rewrites data/scenes/menu.json, menuGold.json and shop.json
  upgrade_screens.py --english  prints the English texts of the records' keys instead
  upgrade_screens.py --prices   prints each screen's price total

Each family of upgrades is one chain: every id requires the one before it, and the first
requires the id that opens what the family improves, where one does. Prices come from
the tiers below, a curve fitted to what a player banks per mission (data/README.md).
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Banked cash by tier. A victory banks at least 2000 (3000 to 5000 with stars) and early
# missions little more, so the first tiers cost a mission or less; late missions bank
# 10000 and up, which the upper tiers follow.
TIER_PRICE = {1: 300, 2: 500, 3: 800, 4: 1200, 5: 1800, 6: 2600, 7: 3600, 8: 5000, 9: 7000,
              10: 10000, 11: 14000, 12: 20000, 13: 28000}

UNIT_NAMES = ["Recruit", "Rifleman", "Trooper", "Gunslinger", "Shotgunner", "Sniper",
              "Assault soldier", "Sentry gun", "Flame turret", "Heavy gunner", "Chainsaw man",
              "Tesla tower", "Rocketeer", "Cleaver", "Electrician", "Freeze turret", "Brute",
              "Decoy", "Cameraman", "Raven hunter", "SWAT officer", "Frost trooper",
              "Laser turret", "Grenadier"]
UNIT_ROLES = {1: "a steady rifle for the first waves", 2: "an assault rifle with rifle grenades",
              3: "two pistols, fast and cheap", 4: "a shotgun that stops what comes close",
              5: "a piercing rifle that hits from far away", 6: "a rapid kalashnikov",
              7: "a turret that never runs out of ammunition",
              8: "a turret that burns whole groups", 9: "a machine gun that shreds crowds",
              10: "a chainsaw for the dead that get too close",
              11: "a tower whose lightning jumps from zombie to zombie",
              12: "a rocket launcher with splash damage", 13: "a cleaver, tough in close combat",
              14: "an electric gun that stuns", 15: "a turret that freezes the dead in place",
              16: "a giant cleaver and a lot of health", 17: "a dummy the dead go for first",
              19: "a hunting rifle that shoots down ravens",
              20: "a baton and a riot shield", 21: "a gun that freezes what it hits",
              22: "a laser turret that cuts through anything",
              23: "grenades, dynamite and acid for every wave"}


def unit(button, uid, tier):
    """The id that unlocks recruit button `button` (the unit type of that number)."""
    name = UNIT_NAMES[button]
    return (uid, "tuUnlock%d" % button, name, "Unlocks the %s: %s." % (name, UNIT_ROLES[button]),
            tier)


def chain(entries, first_prev=None):
    """(id, key, name, description, tier) entries; each requires the one before."""
    out = []
    prev = first_prev
    for uid, key, name, descr, tier in entries:
        out.append((uid, key, name, descr, tier, prev))
        prev = uid
    return out


def shared(ids, key, tiers, first_prev=None):
    """Ids whose label and description the screen builds from a shared key."""
    return chain([(i, key, None, None, t) for i, t in zip(ids, tiers)], first_prev)


def one(uid, key, tier, name, descr, prev=None):
    return [(uid, key, name, descr, tier, prev)]


def steps(prefix, ids, tiers, names, descrs, first_prev=None):
    return chain([(i, "%s%d" % (prefix, n + 1), names[n], descrs[n], tiers[n])
                  for n, i in enumerate(ids)], first_prev)


# (material, records) per family; a record is (id, key, name, description, tier, prev).
MENU = [
    ("upg_cash", steps("tuStartCash", [1, 2, 3, 4], [1, 2, 4, 6],
                       ["Start cash $300", "Start cash $400", "Start cash $600", "Start cash $1,000"],
                       ["Every mission starts with $%s instead of $200." % v
                        for v in ["300", "400", "600", "1,000"]])),
    ("upg_cash", steps("tuKillBounty", [21, 22, 23, 24], [2, 4, 6, 8],
                       ["Kill bounty +10%", "Kill bounty +20%", "Kill bounty +35%", "Kill bounty +50%"],
                       ["Every kill pays %s more cash." % v for v in ["10%", "20%", "35%", "50%"]])),
    ("upg_cash", steps("tuCredit", [91, 92, 93], [3, 5, 7],
                       ["Credit line $500", "Credit line $1,000", "Credit line $2,000"],
                       ["You may spend up to $%s more than you have in a mission." % v
                        for v in ["500", "1,000", "2,000"]])),
    ("upg_team", shared([5, 6, 7, 8, 9], "tTeamSize", [1, 3, 5, 8, 11])),
    ("upg_team", chain([
        unit(1, 10, 1), unit(2, 12, 1), unit(3, 14, 2), unit(4, 11, 2), unit(5, 13, 3),
        unit(6, 81, 3), unit(7, 84, 4), unit(8, 87, 4), unit(9, 18, 5), unit(10, 19, 5),
        unit(11, 148, 6), unit(12, 149, 6), unit(13, 150, 7), unit(14, 151, 7),
        unit(15, 155, 8), unit(16, 28, 8), unit(17, 29, 9)])),
    ("upg_team", steps("tuMaxLevel", [31, 32, 35], [2, 4, 6],
                       ["Soldier rank 2", "Soldier rank 3", "Soldier rank 4"],
                       ["Soldiers can be trained up to rank %d." % n for n in [2, 3, 4]])),
    ("upg_team", steps("tuRegen", [130, 131, 132, 133], [4, 6, 8, 10],
                       ["Regeneration 1%", "Regeneration 2%", "Regeneration 3%", "Regeneration 5%"],
                       ["Soldiers heal %d%% of their health every second." % n
                        for n in [1, 2, 3, 5]])),
    ("upg_team", steps("tuUpgradePrice", [41, 42, 43, 44, 169], [3, 5, 7, 9, 11],
                       ["Training price -10%", "Training price -20%", "Training price -30%",
                        "Training price -40%", "Training price -50%"],
                       ["Training a unit to the next rank costs %d%% less (a dismissed unit "
                        "refunds less too)." % n for n in [10, 20, 30, 40]]
                       + ["Training a unit to the next rank costs half."])),
    ("upg_team", shared([45, 46, 47], "tuHealPrice", [2, 4, 6])),
    ("upg_weapons", steps("tuGunDamage", [51, 52, 53, 54, 158, 161], [2, 4, 6, 8, 10, 12],
                          ["Gun damage +10%", "Gun damage +20%", "Gun damage +35%",
                           "Gun damage +50%", "Gun damage +70%", "Gun damage x2"],
                          ["Every gun deals %s damage." % v
                           for v in ["10% more", "20% more", "35% more", "50% more", "70% more",
                                     "twice the"]])),
    ("upg_weapons", steps("tuGunRange", [61, 62, 63, 64], [3, 5, 7, 9],
                          ["Gun range +1", "Gun range +2", "Gun range +3", "Gun range +4"],
                          ["Every gun reaches %d unit%s further." % (n, "" if n == 1 else "s")
                           for n in [1, 2, 3, 4]])),
    ("upg_weapons", one(20, "tuChainsawRange", 5, "Long chainsaw",
                "The chainsaw reaches 3 units instead of 2.2.", prev=19)),
    ("upg_weapons", steps("tuRifleGrenade", [164, 165, 166], [3, 5, 7],
                          ["Rifle grenades x2.5", "Rifle grenades x3", "Rifle grenades x4"],
                          ["Rifle grenades deal %s times their damage." % v
                           for v in ["2.5", "3", "4"]], first_prev=12)),
    ("upg_explosives", steps("tuGrenades", [15, 16], [2, 4],
                             ["Extra grenade", "Two extra grenades"],
                             ["Soldiers who carry grenades get one more in every wave.",
                              "Soldiers who carry grenades get two more in every wave."])),
    ("upg_explosives", steps("tuDynamite", [25, 120], [3, 5],
                             ["Extra dynamite", "More dynamite"],
                             ["Soldiers who carry dynamite get one more stick in every wave.",
                              "Soldiers who carry dynamite get another stick in every wave "
                              "(with the first upgrade, two more)."])),
    ("upg_explosives", shared([33, 34, 36, 37, 159], "tGDam50", [1, 3, 5, 7, 9])),
    ("upg_explosives", shared([121, 122, 123, 124, 160], "tGDam50", [2, 4, 6, 8, 10])),
    ("upg_explosives", steps("tuBoxGrenades", [73, 74], [3, 5],
                             ["Crate grenades +3", "Crate grenades +5"],
                             ["The supply crate hands out %d grenades instead of 2." % n
                              for n in [3, 5]])),
    ("upg_explosives", steps("tuBoxMolotovs", [82, 83], [4, 6],
                             ["Crate Molotovs +3", "Crate Molotovs +5"],
                             ["The supply crate hands out %d Molotov cocktails as well." % n
                              for n in [3, 5]])),
    ("upg_explosives", steps("tuMolotovFire", [156, 157], [5, 7],
                             ["Fire lasts 30 s", "Fire lasts 45 s"],
                             ["The fire of a Molotov cocktail burns for %d seconds instead of 20."
                              % n for n in [30, 45]], first_prev=82)),
    ("upg_explosives", steps("tuBoxDynamite", [167, 168, 26, 27], [4, 5, 6, 8],
                             ["Crate dynamite +1", "Crate dynamite +2", "Crate dynamite +3",
                              "Crate dynamite +4"],
                             ["The supply crate hands out %d stick%s of dynamite." %
                              (n, "" if n == 1 else "s") for n in [1, 2, 3, 4]])),
    ("upg_explosives", steps("tuSupplyBox", [71, 72], [4, 7],
                             ["Supply crate every 3 min", "Supply crate every 2 min"],
                             ["A supply crate arrives every %s instead of every 4 minutes." % v
                              for v in ["3 minutes", "2 minutes"]])),
    ("upg_airstrike", one(101, "tuAirstrike", 4, "Airstrike",
                "Call in bombers on any spot of the battlefield for $500.")),
    ("upg_airstrike", steps("tuAirstrikePrice", [102, 103, 104], [5, 6, 7],
                            ["Airstrike $400", "Airstrike $300", "Airstrike $200"],
                            ["An airstrike costs only $%d." % n for n in [400, 300, 200]],
                            first_prev=101)),
    ("upg_airstrike", shared([48, 49, 50], "tuAirstrikeDamage", [5, 7, 9], first_prev=101)),
    ("upg_turrets", one(38, "tuAutoAim", 4, "Sentry auto-aim",
                "Sentry guns can be set to aim by themselves.", prev=84)),
    ("upg_turrets", steps("tuSentryDamage", [86, 39], [5, 8],
                          ["Sentry damage x1.5", "Sentry damage x2"],
                          ["Sentry guns deal %s times their damage." % v for v in ["1.5", "2"]],
                          first_prev=84)),
    ("upg_turrets", one(40, "tuSentryTurn", 6, "Fast sentry turret",
                "Sentry guns turn twice as fast.", prev=84)),
    ("upg_turrets", one(85, "tuSentryPierce", 7, "Piercing sentry rounds",
                "Sentry gun rounds go through one zombie into the next.", prev=84)),
    ("upg_turrets", steps("tuTeslaChain", [152, 153, 154], [7, 8, 9],
                          ["Tesla chain 3", "Tesla chain 4", "Tesla chain 5"],
                          ["The tesla lightning jumps to %d zombies and reaches %s further." %
                           (n, r) for n, r in [(3, "half a unit"), (4, "a unit"), (5, "two units")]],
                          first_prev=148)),
    ("upg_spots", one(30, "tuSpotProtect", 2, "Sandbags",
                "Placement spots can be protected with sandbags.")),
    ("upg_spots", shared([146, 147], "tuSlotUpgrade", [3, 6])),
    ("upg_spots", one(162, "tuSpotPrice2", 5, "Cheaper level 2",
                "Fortifying a spot to level 2 costs only $1,000.", prev=146)),
    ("upg_spots", one(163, "tuSpotPrice3", 7, "Cheaper level 3",
                "Fortifying a spot to level 3 costs only $2,000.", prev=147)),
    ("upg_vehicles", one(140, "tuAPC", 6, "Armoured carrier",
                "The armoured personnel carrier can be deployed for $2,000.")),
    ("upg_vehicles", steps("tuAPCPrice", [141, 142], [7, 8], ["Carrier $1,800", "Carrier $1,500"],
                           ["Deploying the carrier costs only $%s." % v for v in ["1,800", "1,500"]],
                           first_prev=140)),
    ("upg_vehicles", steps("tuAPCDamage", [143, 144], [7, 9],
                           ["Carrier damage 650", "Carrier damage 850"],
                           ["The carrier's gun deals %d damage." % n for n in [650, 850]],
                           first_prev=140)),
    ("upg_vehicles", one(145, "tuAPCSpeed", 8, "Fast carrier",
                "The carrier drives 30% faster.", prev=140)),
    ("upg_vehicles", steps("tuBulldozer", [111, 112, 113], [7, 8, 9],
                           ["Bulldozer", "Bulldozer $1,500", "Bulldozer $1,000"],
                           ["The bulldozer can be sent in for $2,000 to flatten the dead.",
                            "The bulldozer costs $1,500 and drives 20% faster.",
                            "The bulldozer costs $1,000 and drives 30% faster."])),
    ("upg_ads", one(110, "tuNoAds", 12, "No ads between missions",
                "No more full-screen ads between missions.")),
    ("upg_ads", one(170, "tuNoBanner", 11, "No banner",
                "No more banner at the bottom of the screen.")),
    ("upg_medal", one(17, "tuMedal", 13, "Medal of the Watch",
                "A medal for the commander who held every position. It changes " "nothing in battle.")),
]

MENU_GOLD = [
    ("upg_team", one(200, "tuMoveUnit", 6, "Move units",
                "Units can be moved to another placement spot for $1,000.")),
    ("upg_team", steps("tuMovePrice", [208, 209], [7, 9], ["Moving $600", "Moving $300"],
                       ["Moving a unit costs only $%d." % n for n in [600, 300]], first_prev=200)),
    ("upg_team", steps("tuSpeed", [201, 202], [8, 11], ["Game speed x4", "Game speed x5"],
                       ["The game can run at up to %d times its speed." % n for n in [4, 5]])),
    ("upg_drone", steps("tuDrone", [203, 204, 207], [8, 10, 12],
                        ["Combat drone", "Second drone", "Third drone"],
                        ["A combat drone can be launched over the battlefield.",
                         "Two drones can fly at once.", "Three drones can fly at once."])),
    ("upg_drone", steps("tuDronePrice", [215, 216, 217], [8, 9, 10],
                        ["Drone $3,600", "Drone $3,200", "Drone $2,800"],
                        ["A drone costs only $%s." % v for v in ["3,600", "3,200", "2,800"]],
                        first_prev=203)),
    ("upg_drone", one(210, "tuDroneRockets", 10, "Drone rockets",
                "Drones fire rockets as well as their guns.", prev=203)),
    ("upg_drone", steps("tuDroneRocketDamage", [211, 212], [11, 12],
                        ["Drone rockets 2000", "Drone rockets 3000"],
                        ["Drone rockets deal %d damage." % n for n in [2000, 3000]],
                        first_prev=210)),
    ("upg_drone", steps("tuDroneGun", [213, 214], [9, 11], ["Drone gun 1500", "Drone gun 2000"],
                        ["The drone's gun deals %d damage." % n for n in [1500, 2000]],
                        first_prev=203)),
    ("upg_team", shared([205, 206, 228, 229], "tuIncreaseHP", [7, 9, 11, 13])),
    ("upg_cash", shared([218, 219, 220, 221], "tuExtraCash", [6, 8, 10, 12])),
    ("upg_cash", shared([222, 223, 224], "tuEndBonus", [7, 9, 11])),
    ("upg_weapons", shared([225, 226, 227], "tuBullets", [7, 9, 11])),
    ("upg_team", chain([unit(19, 231, 8), unit(20, 230, 9), unit(21, 232, 10),
                                        unit(22, 238, 11), unit(23, 239, 12)])),
    ("upg_turrets", steps("tuFreezeTime", [233, 234], [8, 10],
                          ["Freeze 7 s", "Freeze 10 s"],
                          ["Frozen zombies stay frozen for %d seconds instead of 4." % n
                           for n in [7, 10]])),
    ("upg_turrets", steps("tuFreezeRange", [236, 237], [9, 11],
                          ["Freeze range 2", "Freeze range 3"],
                          ["Freezing also catches the zombies within %d units of the one hit." % n
                           for n in [2, 3]])),
    ("upg_commanders", steps("tuCommander", [240, 241, 242, 243], [10, 11, 12, 13],
                             ["Commander Hale", "Commander Ortega", "Commander Novak",
                              "Commander Reyes"],
                             ["Unlocks Commander Hale: while he is on the field, your units "
                              "fight one rank higher.",
                              "Unlocks Commander Ortega: while he is on the field, your "
                              "explosives deal double damage.",
                              "Unlocks Commander Novak: while he is on the field, electric "
                              "weapons deal double damage.",
                              "Unlocks Commander Reyes, a medic: while he is on the field, "
                              "healing costs half."])),
]

# The shop screen: the heroes, bought with banked cash at the shop's own prices, and the
# shop's items (cash packs are left out: bought with banked cash they give less than they
# cost).
HERO_PRICES = [75000, 100000, 125000, 125000]
# Each item with the name key of its catalogue record.
SHOP_ITEMS = [("commanders", "tActivateAllCommanders_short"), ("cheap_upgr", "tCheapUpgrades_short"),
              ("map_pack_1", "tRemoveAd"), ("airstrike", "tAirstrike_short"), ("apc", "tAPC_short"),
              ("tesla", "tTesla_short"), ("shield_1", "tPremiumShield1_short"),
              ("shield_2", "tPremiumShield2_short"), ("shield_3", "tPremiumShield3_short"),
              ("anyunit_1", "tPremiumAnyUnit1_short"), ("anyunit_2", "tPremiumAnyUnit2_short"),
              ("anyunit_3", "tPremiumAnyUnit3_short")]

COLUMNS = [-6.3, -4.5, -2.7, -0.9, 0.9, 2.7, 4.5, 6.3]
ROW_STEP = 1.3
TOP = 4.5  # the first row in view when the screen opens


def layout(families):
    """Families in reading order, a free column between two in one row; a family longer
    than what is left of a row starts the next one, and one longer than a row snakes on."""
    placed = []
    row, col = 0, 0
    for material, records in families:
        if col and col + 1 + len(records) > len(COLUMNS):
            row, col = row + 1, 0
        elif col:
            col += 1
        direction = 1
        for n, rec in enumerate(records):
            if n and not 0 <= col + direction < len(COLUMNS):
                row += 1
                direction = -direction
            elif n:
                col += direction
            placed.append((rec, material, COLUMNS[col], TOP - ROW_STEP * row))
        col = col + 1 if direction == 1 else len(COLUMNS)
        if col >= len(COLUMNS):
            row, col = row + 1, 0
    return placed


def upgrade_object(rec, material, x, y):
    uid, key, _name, _descr, tier, prev = rec
    return {
        "template": "UpgradeButton",
        "name": "Upgrade%d" % uid,
        "position": [x, round(y, 2), 0],
        "override": {
            "UpgradeSetup": {"uIndex": uid, "uName": key, "uPrice": TIER_PRICE[tier],
                             "uPrev": -1 if prev is None else prev},
            "ShapeRenderer": {"materials": [material]},
        },
    }


def shop_objects():
    out = []
    for n, price in enumerate(HERO_PRICES):
        out.append({"template": "UpgradeButton", "name": "Upgrade%d" % (401 + n),
                    "position": [COLUMNS[2 + n], TOP, 0],
                    "override": {"UpgradeSetup": {"uIndex": 401 + n, "uName": "tuHero%d" % (n + 1),
                                                  "uPrice": price, "uPrev": -1},
                                 "ShapeRenderer": {"materials": ["upg_heroes"]}}})
    for n, (sku, name) in enumerate(SHOP_ITEMS):
        out.append({"template": "UpgradeButton", "name": "Item_" + sku,
                    "position": [COLUMNS[1 + n % 6], round(TOP - ROW_STEP * (1 + n // 6), 2), 0],
                    "override": {"UpgradeSetup": {"uIndex": -1, "uName": name, "uPrice": 0,
                                                  "uPrev": -1, "premium_sku": sku},
                                 "ShapeRenderer": {"materials": ["upg_shop"]}}})
    return out


def english():
    lines = []
    for families in (MENU, MENU_GOLD):
        for _material, records in families:
            for uid, key, name, descr, _tier, _prev in records:
                if name is None:
                    continue
                lines.append("%s = %s" % (key, name))
                lines.append("%sD = %s" % (key, descr))
    return lines


def one_line(v):
    if isinstance(v, dict):
        if not v: return "{}"
        return "{ " + ", ".join(json.dumps(k) + ": " + one_line(x) for k, x in v.items()) + " }"
    if isinstance(v, list):
        return "[" + ", ".join(one_line(x) for x in v) + "]"
    return json.dumps(v, ensure_ascii=False)

def dumps(v, indent=0, width=110):
    """JSON in the data folder's style: what fits in `width` columns on one line."""
    one = one_line(v)
    if len(one) + indent <= width or not isinstance(v, (list, dict)) or not v:
        return one
    pad = " " * (indent + 2)
    if isinstance(v, list):
        items = [pad + dumps(x, indent + 2, width) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(x, indent + 2, width) for k, x in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write_scene(name, objects):
    path = os.path.join(ROOT, "data", "scenes", name + ".json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    # The records live under the object "Upgrades"; everything else of the scene stays.
    for obj in scene["objects"]:
        if obj.get("name") == "Upgrades":
            obj["children"] = [o for o in obj.get("children", [])
                               if not o.get("name", "").startswith(("Upgrade", "Item_"))]
            obj["children"].extend(objects)
            break
    else:
        sys.exit("%s has no object \"Upgrades\"" % path)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(scene) + "\n")


def main():
    if "--english" in sys.argv:
        print("\n".join(english()))
        return
    screens = {"menu": MENU, "menuGold": MENU_GOLD}
    if "--prices" in sys.argv:
        for name, families in screens.items():
            records = [r for _m, rs in families for r in rs]
            rows = {y for _r, _m, _x, y in layout(families)}
            print("%s: %d records in %d rows, $%d in all" %
                  (name, len(records), len(rows), sum(TIER_PRICE[r[4]] for r in records)))
        return
    for name, families in screens.items():
        write_scene(name, [upgrade_object(*p) for p in layout(families)])
    write_scene("shop", shop_objects())


if __name__ == "__main__":
    main()
