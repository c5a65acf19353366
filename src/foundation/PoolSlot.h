// The level pool's slot numbers. Scenes order their pool templates by this table,
// so the numbers are part of the scene format: never renumber a slot.
#pragma once

namespace foundation {

enum PoolSlot : int {
    kSlotEnemyBullet = 0,    ///< shooting enemies' bullet
    kSlotPlayerBullet1 = 1,  ///< player bullets of gun kinds 1 to 5 are slots 1 to 5
    kSlotPlayerBullet3 = 3,  ///< also the fragments of a splitting gun-3 bullet
    kSlotPlayerBullet5 = 5,
    kSlotJumpEffect = 6,    ///< the jump dust; its own slot, so a turret level's jumps never drop live turret bullets
    kSlotShooterDeath = 7,  ///< death effect of a shooting enemy
    kSlotCoinFirst = 8,     ///< coins: slot 8 or 9 at random
    kSlotCoinSecond = 9,
    kSlotBossBullet = 11,     ///< first boss and boss guns
    kSlotMeleeDeath = 12,     ///< death effect of a melee enemy
    kSlotBoxBreak = 13,       ///< box break effect
    kSlotCoinPick = 14,       ///< coin picked up
    kSlotHitEffect = 15,      ///< player bullet on a boss, a pet shot down
    kSlotExplosion = 16,      ///< death of an enemy, a boss or a boss gun
    kSlotTurret4Bullet = 17,  ///< bullet of turret kind 4
    kSlotCoinText = 18,       ///< "+ N" floating text
    kSlotDamageNumber = 19,   ///< damage floating text
    kSlotItemBoxEffect = 20,  ///< a shot item box
    kSlotTurret5Bullet = 21,  ///< bullet of turret kind 5
    kSlotBoss3Bullet = 22,    ///< third boss
};

/// The player bullet slot of gun kind 1 to 5.
constexpr int PlayerBulletSlot(int kind) {
    return kSlotPlayerBullet1 + kind - 1;
}

}  // namespace foundation
