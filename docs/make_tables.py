#!/usr/bin/env python3
"""Writes assets/tables/*.json from the balance formulas in docs/balance.md.

The JSON files are the source the game reads; this script is only a
convenience for changing a growth factor everywhere at once. Edit a constant
below, run `python3 docs/make_tables.py`, and review the diff of the tables.
"""
import json
import os
import string

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "tables")
LEVELS = range(1, 31)

# --- economy ---------------------------------------------------------------
PROFIT_L1 = 1.0          # coins per second of a level-1 turret
PROFIT_GROWTH = 2.3      # per item level; above 2 so a merge always gains income
PRICE_L1 = 5.0           # base buy price of level 1
PRICE_GROWTH = 3.0       # per item level; above the profit growth so payback lengthens (x1.3 per level)
PRICE_GROWTH_HIGH = 4.0  # per item level from PRICE_STEEP_FROM on: the top of the ladder takes hours, not minutes
PRICE_STEEP_FROM = 11
BUY_COEF_LOW, BUY_COEF_HIGH = 1.07, 1.12   # per-purchase growth, level 1 .. level 30
UPGRADE_PRICE_FACTOR = 4.0      # an upgrade costs this many turrets of its level ...
UPGRADE_PRICE_CAP_SECONDS = 3600 # ... but at most this many seconds of one turret's profit ...
UPGRADE_PRICE_FLOOR_FACTOR = 0.0  # ... and at least this share of a turret, so boxes stay worth buying at the top
UPGRADE_PRICE_COEF = 1.25        # well above PROFIT_PER_UPGRADE: upgrading one level forever never beats climbing
PROFIT_PER_UPGRADE = 1.12
# --- combat ----------------------------------------------------------------
DAMAGE_L1 = 10.0
DAMAGE_GROWTH = 1.2
DAMAGE_PER_UPGRADE = 1.10
ENEMY_HP = 150.0         # hit points per unit of an enemy's strength (the round)
# --- player levels ---------------------------------------------------------
PLAYER_LEVELS = 40
EXP_SCALE = 6.8          # experience to leave level n: EXP_SCALE x EXP_GROWTH^n
EXP_GROWTH = 1.213
REWARD_SECONDS = 120     # a level-up pays about this many seconds of the board's income


def norm(value):
    """Upper form: value at most 1,000,000, the rest in the unit (powers of 1,000)."""
    unit = 0
    while value > 1_000_000:
        value /= 1000.0
        unit += 1
    return round(value, 4), unit


def base_price(l):
    """Buy price of level l before any purchase: PRICE_GROWTH per level, PRICE_GROWTH_HIGH from PRICE_STEEP_FROM."""
    low = min(l, PRICE_STEEP_FROM) - 1
    return PRICE_L1 * PRICE_GROWTH ** low * PRICE_GROWTH_HIGH ** (l - 1 - low)


def box_offset(best):
    """How far below the best item level a periodic box lands: 3 up to level 10, then 0.4 x the best - 1."""
    return max(3, round(0.4 * best) - 1)


def pool_bullet(level):
    return "Bullet_%d" % level


def write(name, rows):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"rows": rows}, f, ensure_ascii=False, indent=1)
        f.write("\n")


def items():
    rows = []
    for l in LEVELS:
        profit, pu = norm(PROFIT_L1 * PROFIT_GROWTH ** (l - 1))
        price, prc = norm(base_price(l))
        up, upu = norm(max(min(UPGRADE_PRICE_FACTOR * base_price(l),
                               UPGRADE_PRICE_CAP_SECONDS * PROFIT_L1 * PROFIT_GROWTH ** (l - 1)),
                           UPGRADE_PRICE_FLOOR_FACTOR * base_price(l)))
        rows.append({
            "ItemPoolId": "Item_%d" % l, "Level": l,
            "PerCircleTime": round(2.0 + 0.1 * (l - 1), 2),
            "ProfitPerSec": profit, "ProfitPerSecUnit": pu,
            "Exp": l,
            "Prices": price, "PricesUnit": prc,
            "PricesUpgrade": up, "PricesUnitUpgrade": upu,
            "PricesCoefficient": round(BUY_COEF_LOW + (BUY_COEF_HIGH - BUY_COEF_LOW) * (l - 1) / 29, 4),
            "PriceUpgradeCoefficient": UPGRADE_PRICE_COEF,
            "ProfitPerUpgradeCoefficient": PROFIT_PER_UPGRADE,
            "BuyFromLevel": 1 if l == 1 else min(30, l + 3),
        })
    write("ItemNodeGroupData", rows)


def fire_rate(l):
    return round(0.8 - 0.015 * (l - 1), 3)


def bullets_per_volley(l):
    return 1 if l < 10 else (2 if l < 20 else 3)


def combat():
    write("BulletsData", [{
        "BulletId": pool_bullet(l), "Level": l,
        "Damage": norm(DAMAGE_L1 * DAMAGE_GROWTH ** (l - 1))[0],
        "DamageUnit": norm(DAMAGE_L1 * DAMAGE_GROWTH ** (l - 1))[1],
        "SpeedMoving": round(8 + 0.2 * (l - 1), 2),
        "CritChange": round(0.05 + 0.005 * (l - 1), 3),
        "CritAmount": round(1.5 + 0.05 * (l - 1), 2),
        "DamageMissRange": 0.1,
        "DamageCoefficient": DAMAGE_PER_UPGRADE,
    } for l in LEVELS])
    write("WeaponData", [{"Level": l, "FireRate": fire_rate(l), "NumberBullets": bullets_per_volley(l)} for l in LEVELS])
    write("EnemyData", [{
        "EnemyId": "Virus", "GoldDrop": 2.0, "GoldDropUnit": 0, "Hp": ENEMY_HP, "HpUnit": 0,
        "SpeedMoving": 0.5, "HpCoefficient": 1.0, "GoldCoefficient": 1.0,
    }])
    # One kind per wave level: only enemies of the current row's kind count towards the wave.
    # Within a level a fixed row comes before a growing one: a fixed row of the same kind
    # replaces the row target instead of adding to it, so after a growing row it would spawn nothing.
    waves = [
        (1, 3, [("Virus", 3, False), ("Virus", 4, True)]),
        (2, 3, [("Rock", 2, False), ("Rock", 3, True)]),
        (3, 3, [("Virus", 5, True), ("Virus", 4, True)]),
        (4, 2, [("Trap", 2, True)]),
        (5, 1, [("Boss", 1, False)]),
    ]
    write("WaveEnemyDataGroup", [{
        "WaveLevel": wl, "MaxEnemyOnScreen": on_screen,
        "wave_properties": [{"WaveIndex": i + 1, "EnemyId": k, "EnemyAmount": n, "IsIncreaseEachLevelRound": inc}
                            for i, (k, n, inc) in enumerate(props)],
    } for wl, on_screen, props in waves])
    write("ItemShopDetail", [{
        "Level": l,
        "Speed": round(fire_rate(30) / fire_rate(l) * bullets_per_volley(l) / 3, 3),
        "Earning": round(l / 30, 3),
        "Damage": round(l / 30, 3),
    } for l in LEVELS])


def player_levels():
    rows = []
    for n in range(1, PLAYER_LEVELS + 1):
        rows.append({"Level": n, "LevelUpExp": int(round(EXP_SCALE * EXP_GROWTH ** n)), "MaxItem": min(20, 5 + n)})
    write("LevelData", rows)
    rewards = []
    for n in range(1, PLAYER_LEVELS + 1):
        # The best item runs at about 0.77 x the player level + 1 (docs/simulate_economy.py).
        coins, unit = norm(REWARD_SECONDS * PROFIT_L1 * PROFIT_GROWTH ** (0.77 * n - 1))
        rewards.append({"Level": n, "diamond_reward": 2 + n // 5, "coins_reward": coins, "coins_unit_reward": unit})
    write("RewardLevelup", rewards)


def draws():
    def table(offsets, weights):
        rows = []
        for top in LEVELS:
            details = {}
            for off, w in zip(offsets, weights):
                lvl = max(1, top - off - (box_offset(top) - 3))
                details[lvl] = details.get(lvl, 0) + w
            rows.append({"Level": top, "Details": [{"ItemLevel": k, "Percent": v} for k, v in sorted(details.items())]})
        return rows
    # Boxes won from missions and the wheel: one to three levels below the best item.
    write("RandomReward", table([3, 2, 1], [50, 35, 15]))
    # The periodic box from touching: two to four levels below.
    write("RandomTouchBox", table([4, 3, 2], [40, 40, 20]))
    bonus = [
        {"BonusId": "FreeCash", "quantity": 60, "Icon": "icon_free_cash", "Percents": 40},
        {"BonusId": "X5Cash", "quantity": 300, "Icon": "icon_x5_cash", "Percents": 35},
        {"BonusId": "FreeDiamonds", "quantity": 5, "Icon": "icon_free_diamonds", "Percents": 25},
    ]
    write("CurrencyData", bonus)
    write("BonusData", bonus)
    write("WheelLuckyData", [
        {"Id": "SpeedUp", "Quantity": 120, "Percent": 30, "Icon": "icon_speed_up"},
        {"Id": "Box", "Quantity": 2, "Percent": 30, "Icon": "box"},
        {"Id": "X5RewardCoins", "Quantity": 60, "Percent": 25, "Icon": "icon_x5_coins"},
        {"Id": "Diamonds", "Quantity": 5, "Percent": 15, "Icon": "diamond"},
    ])


def features():
    write("OfflineData", [
        {"Min_Time": 0, "Max_time": 1, "PercentProfit": 20},
        {"Min_Time": 1, "Max_time": 3, "PercentProfit": 25},
        {"Min_Time": 3, "Max_time": 6, "PercentProfit": 30},
        {"Min_Time": 6, "Max_time": 12, "PercentProfit": 35},
    ])
    write("BoostData", [
        {"time_jump_id": "OneDay", "icon": "badge_1", "price_diamonds": 20},
        {"time_jump_id": "SevenDay", "icon": "badge_7", "price_diamonds": 120},
        {"time_jump_id": "FourteenDay", "icon": "badge_14", "price_diamonds": 220},
        {"time_jump_id": "ThirtyDay", "icon": "badge_30", "price_diamonds": 420},
    ])
    write("ShareData", [dict(zip(("ItemLevel", "ValueReward", "UnitReward"),
                                 (l,) + norm(60 * PROFIT_L1 * PROFIT_GROWTH ** (l - 1)))) for l in LEVELS])
    write("ItemDiamondPrices", [{"Level": l, "Price": 5 + 4 * (l - 1)} for l in LEVELS])
    grid = []
    for g in range(1, 21):
        price, unit = norm(1000 * 3.0 ** (g - 1))
        grid.append({"CurrencyId": "Cash", "Level": g, "Price": price, "PriceUnit": unit})
    write("GridNodeData", grid)


def equipment():
    def ability(aid, cur, value, price, coef, frm, mx):
        return {"AbilityId": aid, "CurrencyId": cur, "UpgradeValue": value, "Price": price, "PriceUnit": 0,
                "PriceCoefficient": coef, "UpgradeFromLevel": frm, "MaxLevel": mx}
    write("EquipmentData", [
        ability("IncreaseEarnCoins", "Cash", 5.0, 500.0, 1.9, 2, 0),
        ability("DiscountBuy", "Diamonds", 2.0, 10.0, 1.3, 4, 20),
        ability("MultiRewardCoins", "Diamonds", 10.0, 20.0, 1.5, 5, 10),
        ability("DiscountUpgradeItems", "Cash", 2.0, 2000.0, 2.0, 5, 20),
        ability("DiscountUpgradeFood", "Coca", 2.0, 100.0, 2.0, 8, 10),
        ability("IncreaseEarnFood", "Coca", 5.0, 100.0, 2.0, 8, 10),
        ability("IncreaseCritAmount", "Cash", 5.0, 1000.0, 1.8, 3, 30),
        ability("IncreaseCritRate", "Cash", 2.0, 1500.0, 1.8, 3, 25),
        ability("IncreaseDamage", "Cash", 10.0, 800.0, 1.7, 2, 0),
    ])
    # The coin multiplier: real earning = value x (1 + (1 + UpgradeValue)) = x5.
    write("MultiRewardData", [ability("MultiRewardCoins", "Diamonds", 3.0, 0.0, 1.0, 1, 0)])
    names = ["IncreaseEarnCoins", "DiscountBuy", "MultiRewardCoins", "DiscountUpgradeItems", "DiscountUpgradeFood",
             "IncreaseEarnFood", "IncreaseCritAmount", "IncreaseCritRate", "IncreaseDamage"]
    snake = lambda s: "".join("_" + c.lower() if c.isupper() else c for c in s).lstrip("_")
    write("EquipmentImage", [{"id": n, "Texture": "ability_" + snake(n)} for n in names])
    write("EquipmentIconData", [{"id": n, "Texture": "ability_icon_" + snake(n)} for n in names])


def exchange():
    # Coca offers: Seconds of the base profit (at least the floor) for Coca x player level.
    write("ExchangeData", [{"Seconds": s, "Coca": c, "MinPrice": p, "MinPriceUnit": u}
                           for s, c, p, u in ((600, 10, 500, 0), (3600, 70, 3, 1), (14400, 320, 12, 1))])


def missions():
    def mission(mid, targets, rewards, unlock=3):
        return {"_MissionId": mid, "_MissionProperties": [
            {"Level": i, "PlayerLevelUnlock": unlock, "QuantityTarget": t, "LevelTarget": 0,
             "_MissionReward": [{"RewardId": r, "Value": v, "Unit": 0} for r, v in rewards(i)]}
            for i, t in enumerate(targets)]}
    # Daily quests: only kinds the game counts, each kind once (the saved slots are per kind).
    write("DailyQuest", [
        mission("TapOnItem", [30, 80, 150], lambda i: [("Diamonds", 2 + i)]),
        mission("TapOnBox", [10, 25, 50], lambda i: [("SpeedUp", 60 + 30 * i)]),
        mission("GetBonus", [1, 3, 5], lambda i: [("Diamonds", 3 + 2 * i)]),
        mission("UpgradeItem", [2, 5, 10], lambda i: [("Box", 1 + i)]),
    ])
    # Long-running missions with more levels, on a kind the daily list does not use.
    write("MissionData", [
        mission("BuyItem", [5, 15, 30, 60, 100, 150, 220, 300, 400, 500],
                lambda i: [("Diamonds", 5 + 3 * i), ("X5RewardCoins", 60)]),
    ])


def icons():
    write("CurrencyImage", [{"CurrencyId": c, "IconCurrency": "currency_" + c.lower()}
                            for c in ("Diamonds", "Coca", "Cash", "Ads", "Lock")])
    write("ItemMoving", [{"Level": l, "Icon": "item_moving_%d" % l} for l in LEVELS])
    write("ItemNodeIdleImage", [{"Level": l, "Icon": "item_%d" % l} for l in LEVELS])
    write("NumberIcon", [{"id": l, "icon": "badge_%d" % l} for l in LEVELS])
    write("RewardIcon", [{"Id": r, "Icon": "reward_" + r.lower()}
                         for r in ("X5RewardCoins", "Diamonds", "SpeedUp", "Box", "Cash")])
    write("MissionIcon", [{"MissionId": m, "Icon": "mission_" + m.lower()}
                          for m in ("Merge", "GetBonus", "Tutorial", "ReachLevel", "Spin", "ReachItems",
                                    "UpgradeItem", "BuyItem", "TapOnItem", "TapOnBox")])
    write("LanguageIcon", [{"Id": "English", "Icon": "flag_en"}, {"Id": "Chinese", "Icon": "flag_zh_cn"}])
    write("BoxData", [{"BoxId": b, "Icon": "box_" + b.lower()} for b in ("RandomBox", "RewardBox", "ShopBox")])
    write("ColorData", [{"Level": l, "Color": [round(0.4 + 0.02 * l, 3), round(1.0 - 0.02 * l, 3), 0.6, 1.0]}
                        for l in LEVELS])
    letters = string.ascii_lowercase
    suffixes = ["K", "M", "B", "T"] + [a + b for a in letters for b in letters]
    write("Unit", [{"Id": i + 1, "Extension": s} for i, s in enumerate(suffixes)])


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    items()
    combat()
    player_levels()
    draws()
    features()
    equipment()
    missions()
    exchange()
    icons()
