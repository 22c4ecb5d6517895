#!/usr/bin/env python3
"""A greedy player on the shipped tables: how long the item levels take.

Model: the player buys the highest level the shop sells (BuyFromLevel), merges
every pair at once, keeps half the board (at most four turrets) in the firing
row and lets the rest earn, throws away the lowest item when the board is full
of distinct levels, and plays continuously without upgrades, abilities, boosts,
videos, boxes or offline time. Level rounds advance as fast as the waves can
spawn (half a second per enemy) while the firing row clears a screen of traps
within 30 s. Prints when each new best item level is made.
"""
import json
import os

TABLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "tables")


def rows(name):
    with open(os.path.join(TABLES, name + ".json"), encoding="utf-8") as f:
        return json.load(f)["rows"]


def amount(value, unit):
    return value * 1000.0 ** unit


def main():
    items = rows("ItemNodeGroupData")
    bullets, weapons = rows("BulletsData"), rows("WeaponData")
    levels, enemy = rows("LevelData"), rows("EnemyData")[0]
    profit = [amount(i["ProfitPerSec"], i["ProfitPerSecUnit"]) for i in items]
    price = [amount(i["Prices"], i["PricesUnit"]) for i in items]
    growth = [i["PricesCoefficient"] for i in items]
    buy_from = [i["BuyFromLevel"] for i in items]
    damage = [amount(b["Damage"], b["DamageUnit"]) * (1 - b["DamageMissRange"] / 2) for b in bullets]
    volley = [w["NumberBullets"] / w["FireRate"] for w in weapons]

    bought = [0] * 30
    board, coins, t, best, plevel, exp = [], 10.0, 0, 1, 1, 0
    rnd, round_time = 1, 0.0
    print("item level  hours  player level  level round")
    while t < 3600 * 24 * 60 and best < 30:
        ranked = sorted(board, reverse=True)
        firing_count = min(4, len(ranked) // 2)
        firing, earning = ranked[:firing_count] or [1], ranked[firing_count:]
        coins += sum(profit[l - 1] for l in earning)
        dps = sum(damage[l - 1] * volley[l - 1] for l in firing)
        screen_hp = min(10, 2 * rnd) * amount(enemy["Hp"] * enemy["HpCoefficient"] * rnd, enemy["HpUnit"])
        round_time += 1
        if round_time >= (18 * rnd + 6) * 0.5 and screen_hp / dps <= 30:
            rnd, round_time = rnd + 1, 0.0
        buy = max(l for l in range(1, 31) if buy_from[l - 1] <= best)
        cells = levels[min(plevel, len(levels)) - 1]["MaxItem"]
        cost = price[buy - 1] * growth[buy - 1] ** bought[buy - 1]
        if len(board) >= cells and len(set(board)) == len(board) and coins >= cost:
            board.remove(min(board))
        while len(board) < cells and coins >= cost:
            coins -= cost
            bought[buy - 1] += 1
            board.append(buy)
            cost = price[buy - 1] * growth[buy - 1] ** bought[buy - 1]
        merged = True
        while merged:
            merged = False
            for l in sorted(set(board)):
                if l < 30 and board.count(l) >= 2:
                    board.remove(l)
                    board.remove(l)
                    board.append(l + 1)
                    exp += items[l - 1]["Exp"]
                    while plevel < len(levels) and exp >= levels[plevel - 1]["LevelUpExp"]:
                        exp -= levels[plevel - 1]["LevelUpExp"]
                        plevel += 1
                    if l + 1 > best:
                        best = l + 1
                        print("%10d  %5.2f  %12d  %11d" % (best, t / 3600, plevel, rnd))
                    merged = True
                    break
        t += 1


if __name__ == "__main__":
    main()
