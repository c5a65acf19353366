<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="mine" tilewidth="32" tileheight="32" tilecount="8" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <properties>
   <property name="name" value="Top"/>
   <property name="order" type="int" value="1"/>
  </properties>
  <image width="32" height="32" source="../sprites/platforms/mine/ground_top.png"/>
 </tile>
 <tile id="1">
  <properties>
   <property name="name" value="Fill"/>
   <property name="order" type="int" value="0"/>
  </properties>
  <image width="32" height="32" source="../sprites/platforms/mine/ground_fill.png"/>
 </tile>
 <tile id="2">
  <properties>
   <property name="name" value="Ledge"/>
   <property name="order" type="int" value="2"/>
  </properties>
  <image width="32" height="24" source="../sprites/platforms/mine/ledge_mid.png"/>
 </tile>
 <tile id="3">
  <properties>
   <property name="name" value="Wall"/>
   <property name="order" type="int" value="3"/>
  </properties>
  <image width="32" height="32" source="../sprites/platforms/wall.png"/>
 </tile>
 <tile id="4">
  <properties>
   <property name="name" value="Spikes"/>
   <property name="order" type="int" value="3"/>
  </properties>
  <image width="32" height="16" source="../sprites/platforms/spikes.png"/>
 </tile>
 <tile id="5">
  <properties>
   <property name="name" value="Pad"/>
   <property name="order" type="int" value="3"/>
  </properties>
  <image width="32" height="24" source="../sprites/platforms/bounce_idle_0.png"/>
 </tile>
 <tile id="6">
  <properties>
   <property name="name" value="WaterTop"/>
   <property name="order" type="int" value="4"/>
  </properties>
  <image width="32" height="32" source="../sprites/platforms/water_top.png"/>
 </tile>
 <tile id="7">
  <properties>
   <property name="name" value="Water"/>
   <property name="order" type="int" value="4"/>
  </properties>
  <image width="32" height="32" source="../sprites/platforms/water_fill.png"/>
 </tile>
</tileset>
