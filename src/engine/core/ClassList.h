#pragma once
// Every registered class of the program, in one place.
//
// The class index that travels on the wire is a record's position after sorting all names, so
// every peer and every stored file agrees only when all of them register exactly the same
// classes. Two things guard that here:
//  - hidden ids are fixed in this one table, never computed where the class is defined;
//  - the registry refers to the record of every class listed (RuntimeClassManager::build), so
//    the linker cannot drop a class whose object file nothing else uses. A row without its
//    class is a link error, a class without its row a compile error (for hidden names).
// Add a row in the same change that adds the class.

// Classes registered under their own, readable name; the id is hashClassName of the name.
#define OXA_READABLE_CLASSES(X) \
  X(BasicLink) \
  X(Camera) \
  X(Console) \
  X(Context) \
  X(ContextAutoConfigure) \
  X(ContextBlender) \
  X(ContextManager) \
  X(ErrorManager) \
  X(FileManager) \
  X(FontGDI) \
  X(FontQuad) \
  X(FontQuadCacheEntry) \
  X(Logger) \
  X(Oxa) \
  X(OxaAudio) \
  X(OxaBase) \
  X(OxaBasePointer) \
  X(OxaGraphics) \
  X(OxaInput) \
  X(OxaNetwork) \
  X(Property) \
  X(PropertyBool) \
  X(PropertyBYTE) \
  X(PropertyContainer) \
  X(PropertyDouble) \
  X(PropertyDWORD) \
  X(PropertyFloat) \
  X(PropertyInt) \
  X(PropertyPointer) \
  X(PropertyUColor) \
  X(PropertyUString) \
  X(Quad) \
  X(Renderable) \
  X(ResourceManager) \
  X(RPC) \
  X(Skin) \
  X(Sound) \
  X(SoundChannel) \
  X(Texture) \
  X(TimeKeeper) \
  X(VertexBuffer) \
  /* every row ends with a backslash; keep rows sorted */

// Classes registered under a hidden name: "_" and the fixed id in eight lower-case hex digits.
// For a new class take hashClassName of its C++ name unless that id is already in use.
#define OXA_HIDDEN_CLASSES(X) \
  X(Bullet, 0xa276be48) \
  X(BulletBolt, 0x60e2b9d9) \
  X(BulletBolt1, 0x7d39f52a) \
  X(BulletBolt1a, 0x24789acb) \
  X(BulletBolt1b, 0x24789acc) \
  X(BulletBolt1c, 0x24789acd) \
  X(BulletBolt2, 0x7d39f52b) \
  X(BulletBolt2a, 0x24789aec) \
  X(BulletBolt2aa, 0xb38bf8cd) \
  X(BulletBolt2b, 0x24789aed) \
  X(BulletBolt3, 0x7d39f52c) \
  X(BulletBolt3a, 0x24789b0d) \
  X(BulletBolt4, 0x7d39f52d) \
  X(BulletBolt4a, 0x24789b2e) \
  X(BulletBoltLaunchRPC, 0xdf0a3599) \
  X(BulletFast, 0x60e4b0b6) \
  X(BulletFastLaunchRPC, 0x14c03516) \
  X(BulletFastSetStopDistanceRPC, 0x43f01638) \
  X(BulletGatling, 0x14543c6e) \
  X(BulletGatlingLevel1, 0x75c58217) \
  X(BulletGatlingLevel2, 0x75c58218) \
  X(BulletImpactHereRPC, 0xd58a6f8f) \
  X(BulletImpactRPC, 0x2868a30b) \
  X(BulletMachineGun, 0xf8ee8347) \
  X(BulletMachineGunAlt, 0xc22bb4c8) \
  X(BulletMachineGunLevel0, 0x9299c7af) \
  X(BulletMachineGunLevel1, 0x9299c7b0) \
  X(BulletMachineGunLevel2, 0x9299c7b1) \
  X(BulletMicrogun, 0x6900bc8c) \
  X(BulletThickLaserRed, 0x0a39846d) \
  X(Collectible, 0xc634e482) \
  X(CollectibleCoin, 0xe75df90b) \
  X(CollectibleCoinSpawnRPC, 0x315def79) \
  X(CollectibleCollectRPC, 0x0a9fdf2d) \
  X(CollectibleFloatingCoin, 0xd8cecbdf) \
  X(CollectibleFloatingCoinSpawnRPC, 0x1e8e564d) \
  X(CollectibleFood, 0xe75f9eea) \
  X(CollectibleFoodSpawnRPC, 0x4f9b0458) \
  X(CollectibleGift, 0xe76010ac) \
  X(CollectibleGiftSpawnRPC, 0x83ca181a) \
  X(CollectibleKey, 0x0702f9cb) \
  X(CollectibleKeySpawnRPC, 0x8357b039) \
  X(CollectiblePowerup, 0xf87cd314) \
  X(CollectiblePowerupSpawnRPC, 0x9116c282) \
  X(CollectibleReserveForRPC, 0x91c8496a) \
  X(CollectibleSetMotionRPC, 0x509318e9) \
  X(CoronaEffect, 0x490b85cf) \
  X(CoronaEffectTriggerRPC, 0x5d23f608) \
  X(EnergyPull, 0x9ab88327) \
  X(EnergyPullSetupRPC, 0x4ead24fd) \
  X(EnergyPullSyncAngleRPC, 0xe0ce1850) \
  X(FryingPan, 0x6e8c776e) \
  X(FryingPanSetupRPC, 0x2fb87044) \
  X(FryingPanSyncAngleRPC, 0xa18baf17) \
  X(Enemy, 0x051ea89e) \
  X(EnemyAddToDropContainerRPC, 0x958edee7) \
  X(EnemyAnchor, 0x3d8c1219) \
  X(EnemyAttachKeyCarrierGlowRPC, 0x338dd602) \
  X(EnemyAttackRPC, 0x80f1dbdb) \
  X(EnemyConstructRPC, 0x1dc73f88) \
  X(EnemyDamageStage, 0xbecee491) \
  X(EnemyDieRPC, 0x4431c875) \
  X(EnemyGroup, 0x405bf20b) \
  X(EnemyGroupAddMemberRPC, 0xecfe89d1) \
  X(EnemyGroupCappedQueue, 0xaab232dd) \
  X(EnemyGroupCappedQueueAddMemberRPC, 0x66aa95a3) \
  X(EnemyGroupCappedQueueConstructRPC, 0x7b5d2047) \
  X(EnemyGroupDamageStage, 0x972b4fde) \
  X(EnemyGroupDroids, 0x5bb66c90) \
  X(EnemyGroupDroidsConstructRPC, 0x7af27e7a) \
  X(EnemyGroupQueue, 0x51479730) \
  X(EnemyGroupTimedQueue, 0x0cf15523) \
  X(EnemyGroupTimedQueueAddMemberRPC, 0x72a950e9) \
  X(EnemyGroupTimedQueueConstructRPC, 0x875bdb8d) \
  X(EnemyOnHitNoDamageRPC, 0xfc762681) \
  X(EnemyOnHitRPC, 0x7d8bb085) \
  X(EnemySetHitPointsRPC, 0x45f596f1) \
  X(EnemySetOptionalRPC, 0x0020cc75) \
  X(EnemyVanishRPC, 0xcc300fac) \
  X(GameController, 0xff6c9f1e) \
  X(GameControllerCountCheatRPC, 0x0987da11) \
  X(GameControllerDamageAllEnemiesRPC, 0x09c5d941) \
  X(GameControllerHoldObjectRPC, 0x1dcc1ba1) \
  X(GameControllerPlayMusicRPC, 0x4d8212da) \
  X(GameControllerRemoveWingmanRPC, 0xafcaa4a2) \
  X(GameControllerSetMessageRPC, 0xca1b0014) \
  X(GameControllerSetPlayerMessageRPC, 0x6be9ed81) \
  X(GameControllerSetRotationRPC, 0x6490deff) \
  X(GameControllerSetWaveRPC, 0xd215d562) \
  X(GameControllerSetZoomRPC, 0xd9327bf4) \
  X(GameControllerShakeRPC, 0x653efd0f) \
  X(GameControllerSpawnWingmanRPC, 0x31dcc3bd) \
  X(GameControllerStartRPC, 0x0180bb51) \
  X(GameControllerStateChangeRPC, 0x7575ad0a) \
  X(GameControllerStopMusicRPC, 0x2b75cbca) \
  X(GameHud, 0x4398517b) \
  X(GameLayer, 0x8b306d77) \
  X(GameObject, 0xf8477391) \
  X(GameObjectAnnounceStateChangeRPC, 0x4c0a1294) \
  X(GameObjectOnCrashRPC, 0xbffacf04) \
  X(GameObjectSetIntangibleRPC, 0x2975e9df) \
  X(GameObjectSetPlayerOwnerRPC, 0x6a64bbba) \
  X(GameOverlayBlender, 0x3afa6a98) \
  X(GameOverlayBlenderSetStarfieldAngleRPC, 0x286146ce) \
  X(GameOverlayBlenderSetStarfieldSpeedRPC, 0x59cd2ef8) \
  X(GameOverlayBlenderSetStarfieldStyleRPC, 0xbcdc8678) \
  X(GameViewBlender, 0xf09f9f31) \
  X(HitSphere, 0x552548cc) \
  X(HitSphereAttachRPC, 0x8c50eaa6) \
  X(HitSphereDamageOwnerRPC, 0xa37709db) \
  X(HitSphereSetEnabledRPC, 0xaed5e568) \
  X(HitSphereSetParamRPC, 0xd63c048e) \
  X(HitSphereSetPrimaryRPC, 0x45592cc1) \
  X(KeyCarrierGlow, 0xd9c9f64a) \
  X(KeyCarrierGlowAttachRPC, 0xaabba5e4) \
  /* the chicken family, its egg and the enemies' small shots */ \
  X(BulletBossInvaderChunk, 0x0347b3a1) \
  X(BulletBossInvaderChunkLaunchRPC, 0xe158b061) \
  X(BulletDroppings, 0x562c6bbe) \
  X(BulletDroppingsLaunchRPC, 0xc23ed91e) \
  X(BulletInvader, 0xccb9d891) \
  X(BulletInvaderLaunchRPC, 0xb15b6351) \
  X(Chick, 0x04f73d02) \
  X(ChickAlt, 0x170c58a3) \
  X(ChickConstructRPC, 0x943d89ec) \
  X(Egg, 0x00013333) \
  X(EggBreakEggRPC, 0x17299dd0) \
  X(EggLaunchRPC, 0xca37d433) \
  X(Viruvor, 0xd94f295d) \
  X(ViruvorAlt, 0xa19eab1e) \
  X(ViruvorConstructRPC, 0x769fd6c7) \
  X(ViruvorRicochet, 0x2655b92e) \
  X(ViruvorSetModeRPC, 0xd7999a93) \
  X(ViruvorSetSkinStyleRPC, 0x92aa6a74) \
  /* the egg shells */ \
  X(EggShell, 0x9cc8e04b) \
  X(EggShellAlt, 0x42c7234c) \
  X(EggShellConstructRPC, 0x92b562b5) \
  X(EggShellSetContentsRPC, 0x9040270a) \
  X(EggShellSetSpinRPC, 0xbbf15216) \
  /* the safebox and the astronaut */ \
  X(Astronaut, 0xa8918f41) \
  X(AstronautConstructRPC, 0x684632ab) \
  X(Safebox, 0xded4ece8) \
  X(SafeboxConstructRPC, 0x687c42d2) \
  X(MissileLauncher, 0xd2b266e8) \
  X(Mover, 0x05b04049) \
  X(MoverAlongNetPath, 0x67d3742e) \
  X(MoverAlongNetPathSetParamsRPC, 0x7e7707a3) \
  X(MoverAlongNetPathSetReversedRPC, 0x187a863f) \
  X(MoverAttack, 0xac4f4421) \
  X(MoverAttackSetAttackKindRPC, 0x133bd990) \
  X(MoverBeginRPC, 0x490c7233) \
  X(MoverFixed, 0x0d4f28d9) \
  X(MoverFixedSetPositionRPC, 0x77b51f7f) \
  X(MoverIdle, 0xe922fc27) \
  X(MoverLinear, 0xc52dbc04) \
  X(MoverLinearSetVelocityRPC, 0x42c15644) \
  X(MoverLissajous, 0x5aaf5ac6) \
  X(MoverLissajousSetParamsRPC, 0x14c9923b) \
  X(MoverNetPathPoint, 0x94650507) \
  X(MoverNetPathPointSetParamsRPC, 0xc96fa5fc) \
  X(MoverNetPathSlot, 0xfcbed75f) \
  X(MoverNetPathSlotSetupRPC, 0xa7003135) \
  X(MoverPath, 0xe926c716) \
  X(MoverPathAddPointRPC, 0xab355aee) \
  X(MoverPathClosePathRPC, 0xdadb97fe) \
  X(MoverPathSetPathStyleRPC, 0xa55530c5) \
  X(MoverPathWeave, 0xfd2c072e) \
  X(MoverPathWeaveSetupRPC, 0xcdcbc004) \
  X(MoverProgress, 0x2fe2c75e) \
  X(MoverProgressSetEasingRPC, 0xe542cd86) \
  X(MoverProgressSetSpeedRPC, 0x3cf97440) \
  X(MoverRandomCurve, 0xdf11ce2f) \
  X(MoverRandomCurveSetupRPC, 0xf504f805) \
  X(MoverRemove, 0xd2e3ee97) \
  X(MoverRestartRPC, 0x44757bd3) \
  X(MoverSequence, 0x1193dbc2) \
  X(MoverSequenceAddMoverRPC, 0xd53a4859) \
  X(MoverSequenceAdvanceRPC, 0x64e6d199) \
  X(MoverSequenceClearRPC, 0xf10d110e) \
  X(MoverSequencePlaceAtRPC, 0x66996881) \
  X(MoverSequenceSetCurrentRPC, 0xd6458216) \
  X(MoverSequenceSetFacingModeRPC, 0x875de060) \
  X(MoverSequenceSetLoopModeRPC, 0xcac824b2) \
  X(MoverSequenceSetOwnerRPC, 0xaf3cf2de) \
  X(MoverSetBlendInRPC, 0x98a17fd6) \
  X(MoverSetLifetimeRPC, 0x16be0e29) \
  X(MoverSetOwnerSequenceRPC, 0x789330de) \
  X(MoverSetParentRPC, 0xea531ba4) \
  X(MoverSpin, 0xe928aaa3) \
  X(MoverSpinSetSpinSpeedRPC, 0x33c259bf) \
  X(MoverSpinSyncRotationRPC, 0x63a0f135) \
  X(MoverToPoint, 0xde9cd4f6) \
  X(MoverToPointSetTargetRPC, 0xeff0548e) \
  X(MoverWait, 0xe92a9c5e) \
  X(MoverWaitSetDurationRPC, 0x6295a775) \
  X(MyRootObject, 0xa0bbd901) \
  X(MyRootObjectAddSystemMessageRPC, 0x63f48bb9) \
  X(MyRootObjectClearContextOverlayRPC, 0x78e943d4) \
  X(MyRootObjectSetContextOverlayRPC, 0xa409c379) \
  X(MyRootObjectSkipOverlayRPC, 0x3b4a607f) \
  X(NetBezierPath, 0x0aa4b795) \
  X(NetBezierPathAddPointRPC, 0x34d89e0d) \
  X(NetBezierPathCloseRPC, 0x89ec3e50) \
  X(NetBezierPathSetLoopingRPC, 0xe499ba5e) \
  X(NetBezierPathSetupRPC, 0x3f05e76b) \
  X(NetDeleteRPC, 0x4472ef3a) \
  X(NetRandomSeedRPC, 0xcfad751b) \
  X(OverlayStack, 0x02613118) \
  X(OverlayStackSetKindRPC, 0x4b99c36f) \
  X(PauseOverlay, 0x12bf7080) \
  X(PlayerInfo, 0x42d74159) \
  X(PlayerInfoAddScoreRPC, 0x9860c703) \
  X(PlayerInfoClaimRPC, 0x7a858144) \
  X(PlayerInfoConstructRPC, 0x178fc8c3) \
  X(PlayerInfoGiveBonusRPC, 0x61de1fd0) \
  X(PlayerInfoSendChatMessageRPC, 0x4106162d) \
  X(PlayerInfoSendInputRPC, 0x30802458) \
  X(PlayerInfoSetExtraLifeThresholdsRPC, 0x50a64fce) \
  X(PlayerInfoSetFoodRPC, 0x4c9bb572) \
  X(PlayerInfoSetLivesRPC, 0xac384c4d) \
  X(PlayerInfoSetMissilesRPC, 0x5b0788b3) \
  X(PlayerInfoSetPingRPC, 0x4052add8) \
  X(PlayerInfoSetPointerPositionRPC, 0x7c66a960) \
  X(PlayerList, 0x42d8d2e9) \
  X(PlayerObject, 0x62d4dd84) \
  X(PlayerObjectConstructRPC, 0x59cdfd6e) \
  X(PlayerObjectRecoilRPC, 0x5b404ac7) \
  X(PlayerObjectSayRPC, 0xb20926d6) \
  X(PlayerObjectSetHeatRPC, 0xb38b1597) \
  X(PlayerObjectSetOverheatedRPC, 0xd6de6fdc) \
  X(PlayerObjectSetWeaponRPC, 0x8eba583f) \
  X(PlayerObjectStateChangeRPC, 0x09e825f0) \
  X(PlayerObjectSyncPositionRPC, 0x2ec1f97b) \
  X(PlayerObjectTeleportRPC, 0x39336698) \
  X(RPCAddChild, 0x02468b57) \
  X(RPCDestroyChildren, 0xae3f6255) \
  X(RPCGotoState, 0x7b13321b) \
  X(RPCPostReplicate, 0x67719ab0) \
  X(RPCPostSpawn, 0x9a4605a1) \
  X(RPCRemoveChild, 0x98af025c) \
  X(RPCSetState, 0x21ae2a05) \
  X(RootObject, 0x04790976) \
  X(ShipAttachment, 0xd70cd9fd) \
  X(ShipAttachmentSetOwnerRPC, 0xd871b639) \
  X(SkippableOverlay, 0xeffd333d) \
  X(SpecialWeapon, 0xebcbcb4b) \
  X(SpecialWeaponLaunchRPC, 0x406b074b) \
  X(SpecialWeaponSetOwnerRPC, 0xbf7e7ac7) \
  X(SuperMine, 0x5fbd79f8) \
  X(SuperMineExplodeRPC, 0x853c240e) \
  X(SuperMineLaunchRPC, 0x9d448898) \
  X(SuperMissile, 0xe5e2cbc5) \
  X(SuperMissileExplodeRPC, 0xde37da1b) \
  X(SuperMissileLaunchRPC, 0x716b3105) \
  X(Wave, 0x00316133) \
  X(WaveBroadcastStateChangeRPC, 0x4bcfc172) \
  X(WaveCreateWaveRPC, 0xf5815f1f) \
  X(WaveEndWaveRPC, 0xe57eb0e2) \
  X(WaveSetVariantRPC, 0xd63bc339) \
  X(WaveShowWarningStripRPC, 0xf961c8a1) \
  X(WaveStandIn, 0xcca91324) \
  X(WaveStartWaveRPC, 0x7a421339) \
  X(Weapon, 0xd24b958a) \
  X(WeaponFireRPC, 0xa5f0b035) \
  X(WeaponMachineGun, 0x3fe2d509) \
  X(WeaponSetOwnerRPC, 0x4c2fffa6) \
  X(WeaponSetPowerLevelRPC, 0x55999700) \
  /* the superchick boss and the tapered beams */ \
  X(BossSuperchick, 0xefb68bc8) \
  X(BossSuperchickA, 0xe6880509) \
  X(BossSuperchickAConstructRPC, 0xb8d39473) \
  X(BulletTaper, 0x7e781044) \
  X(BulletTaperBlue, 0x20f49e2c) \
  X(BulletTaperElectro, 0x28fe10b2) \
  X(BulletTaperGold, 0x20f767aa) \
  X(BulletTaperLaunchRPC, 0x516af464) \
  X(BulletTaperRings, 0x40a82987) \
  /* the satellites and the ships' docks */ \
  X(Satellite, 0x1e2638e7) \
  X(SatelliteDock, 0xc6fd8388) \
  X(SatelliteDockConstructRPC, 0x179bc972) \
  X(SatelliteDockInstallSatelliteRPC, 0x4604fd0b) \
  X(SatelliteDockSetLockedRPC, 0x1351d78b) \
  X(SatelliteFlamethrower, 0xc8e3bb17) \
  X(SatelliteFlugun, 0x80ea6a98) \
  X(SatelliteGun, 0x539b2111) \
  X(SatelliteGunFireRPC, 0x0dad1ddc) \
  X(SatelliteGunPressTriggerRPC, 0x353f3b17) \
  X(SatelliteGunReleaseTriggerRPC, 0xdc3595cb) \
  X(SatelliteGunStartFiringRPC, 0x0a4f5c83) \
  X(SatelliteGunStopFiringRPC, 0xd579677b) \
  X(SatelliteInstallRPC, 0x45893ac3) \
  X(SatelliteMicrogun, 0xcad4662b) \
  X(SatelliteRecoilRPC, 0xb35e258a) \
  X(SatelliteRocket, 0x9d14cbcf) \
  X(SatelliteSetMotionRPC, 0x99a12cce) \
  X(SatelliteSpawnRPC, 0x6ae64b55) \
  X(SatelliteVanishRPC, 0x15bd0215) \
  /* the scripted waves */ \
  X(WaveCircus, 0x6bc6225c) \
  X(WaveCircusCreateWaveRPC, 0x7a50fae8) \
  X(WaveClassicFlag, 0x475f212f) \
  X(WaveClassicFlagCreateWaveRPC, 0xfc06389b) \
  /* the egg-shell and chicken-ring waves */ \
  X(WaveEggshellIntroduction, 0x6245c760) \
  X(WaveEggshellIntroductionCreateWaveRPC, 0x975ed18a) \
  X(WaveEggshellIntroductionStartWaveRPC, 0x080136d1) \
  X(WaveViruvorRings, 0x29619ff3) \
  X(WaveViruvorRingsCreateWaveRPC, 0x8ad195df) \
  X(WaveViruvorRingsStartWaveRPC, 0x770671f9) \
  X(WaveViruvorsNChicks, 0x034f04c6) \
  X(WaveViruvorsNChicksCreateWaveRPC, 0x4a50f992) \
  /* wave 9 */ \
  X(WaveBossSuperchick, 0x89788a3b) \
  X(WaveBossSuperchickCreateWaveRPC, 0x3d64f527) \
  X(WaveBossSuperchickOnStateChangeRPC, 0x1c1b6b04) \
  X(WaveBossSuperchickStartWaveRPC, 0xd9870841) \
  /* wave 8 */ \
  X(WaveSafeboxIntroduction, 0x3e909cfd) \
  X(WaveSafeboxIntroductionCreateWaveRPC, 0xe435f329) \
  X(WaveSafeboxIntroductionOnStateChangeRPC, 0x9c34c1c6) \
  /* waves 2, 4 and 6 */ \
  X(WaveOnslaught360, 0xad958d81) \
  X(WaveOnslaught360CreateWaveRPC, 0x5cde9a2d) \
  X(WaveSector, 0x90c85843) \
  X(WaveSectorCreateWaveRPC, 0xf575502f) \
  X(WaveSpiral, 0x9192a5be) \
  X(WaveSpiralCreateWaveRPC, 0x37b06d8a) \
  X(WaveSpiralStartWaveRPC, 0x7c438044) \
  /* the ion blaster and the neutron gun */ \
  X(BulletIon, 0x7f0ebe8e) \
  X(BulletIonLaunchRPC, 0xb47355ee) \
  X(BulletIonLevel1, 0x36211c37) \
  X(BulletNeutron, 0x38972a33) \
  X(BulletNeutronLaunchRPC, 0xac73ab33) \
  X(BulletNeutronLevel1, 0x2a56ef9c) \
  X(BulletNeutronLevel2, 0x2a56ef9d) \
  X(WeaponIon, 0x046c6690) \
  X(WeaponNeutron, 0x04ad0335) \
  /* the fork gun and the gatling gun */ \
  X(BulletFork, 0x60e4ec1a) \
  X(BulletForkLaunchRPC, 0x185380fa) \
  X(BulletForkLevel1, 0xb5fe42c3) \
  X(WeaponFork, 0x91f7945c) \
  X(WeaponGatling, 0xe06a1570) \
  /* the swarm launcher */ \
  X(BulletSwarm, 0x7e71c9f2) \
  X(BulletSwarmAddPathPointRPC, 0x84332917) \
  X(BulletSwarmImpactRPC, 0xd2046df5) \
  X(BulletSwarmLaunchRPC, 0xbb9371d2) \
  X(BulletSwarmLevel0, 0xc620229a) \
  X(BulletSwarmLevel1, 0xc620229b) \
  X(BulletSwarmSetStopDistanceRPC, 0xb9e96674) \
  X(WeaponSwarm, 0xd1d97a74) \
  /* the beam weapons, the laser and their outlets */ \
  X(Outlet, 0xc0ce317d) \
  X(OutletContinuous, 0x6aa02e74) \
  X(OutletContinuousLaunchRPC, 0x69900894) \
  X(OutletContinuousSetFiringRPC, 0xbc0e60e4) \
  X(OutletContinuousSetTargetRPC, 0xb387db0c) \
  X(OutletCrazyBeam, 0x897a6ffb) \
  X(OutletLaser, 0xe7801554) \
  X(OutletLaserLaunchRPC, 0xd8f1ab74) \
  X(OutletLaserLevel1, 0x0945ef7d) \
  X(OutletLaserLevel2, 0x0945ef7e) \
  X(OutletLaserLevel3, 0x0945ef7f) \
  X(OutletLaserShowShotRPC, 0x63c01d98) \
  X(OutletLightning, 0xf7283721) \
  X(OutletPlasma, 0xe194cc5b) \
  X(WeaponContinuous, 0x38dfc6c1) \
  X(WeaponContinuousStartFiringRPC, 0x216c3633) \
  X(WeaponContinuousStopFiringRPC, 0x4a89cb2b) \
  X(WeaponCrazyBeam, 0xecd1b2a8) \
  X(WeaponLaser, 0xd14f0981) \
  X(WeaponLightning, 0x5a7f79ce) \
  X(WeaponPlasma, 0x05424628) \
  /* the satellites' projectiles and the shockwave */ \
  X(BulletFlamethrower, 0xb82659f8) \
  X(BulletFlamethrowerLaunchRPC, 0x29a96898) \
  X(BulletFlamethrowerSetDamageRPC, 0x871a3048) \
  X(BulletFluGlop, 0xe1009a01) \
  X(BulletFluGlopLaunchRPC, 0xb06ac2c1) \
  X(BulletRocket, 0x49c615f0) \
  X(BulletRocketLaunchRPC, 0xa0681b90) \
  X(Shockwave, 0x0e5957eb) \
  X(ShockwaveConstructRPC, 0xa5164a55) \
  X(ShockwaveHitRPC, 0x1114d9b5) \
  /* every row ends with a backslash; keep rows sorted */
