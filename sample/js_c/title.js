// The title scene of the sample: a sky over a tile floor, the runner, the player's coins and gems
// read through vl, a play button and a button that spends coins and saves them.
var title = (function () {
    var SKY = {r: 70, g: 150, b: 230, a: 255};
    // One height digit per column of the floor map (30 columns of 32 points).
    var FLOOR_HEIGHTS = '333333444455553333222233334444';
    var PRICE = 100;

    function label(text, size, x, y) {
        var l = engine.LabelTTF.create(text, 'DejaVuSans', size);
        l.setPosition(x, y);
        return l;
    }

    function makeFloor(size) {
        var floor = engine.TileMap.create('res/tiles/floor.tmx');
        // The floor's style changes at random at start-up; its columns come from the digits.
        vl.GameManager.resetTileMap(floor, 0, FLOOR_HEIGHTS.length, FLOOR_HEIGHTS);
        floor.setScale(size.width / (floor.getMapSize().width * floor.getTileSize().width));
        engine.log('title: floor of style ' + vl.GameManager.get_cur_tile_type() + ' rebuilt');
        return floor;
    }

    // An armature draws into the batches of the layer registered last (it is no child node of
    // its own), so the layer is registered first.
    function makeRunner(layer, x, y) {
        engine.ArmatureDataManager.getInstance().addArmatureFileInfo(
            'res/armature/runner_atlas.png', 'res/armature/runner.plist', 'res/armature/runner.xml');
        engine.BatchNodeManager.getInstance().initWithLayer(layer, 'title');
        var runner = engine.Armature.create('runner');
        runner.setPosition(x, y);
        runner.setScale(3);
        var events = new engine.ArmatureAnimationCallback();
        var laps = 0;
        layer.onMovementEvent = function () {
            if (events.getEventType() === 'loopComplete' && ++laps === 1)
                engine.log('title: the runner finished a lap of "' + events.getMovementID() + '"');
        };
        events.setTarget(layer);
        runner.setAnimationCallback(events);
        runner.getAnimation().play('run');
        // Armatures play as far as the scripts advance them: once a frame, from the layer.
        layer.update = function (dt) { runner.update(dt); };
        layer.scheduleUpdate();
        return runner;
    }

    function makeScene() {
        var size = engine.Director.getInstance().getWinSize();
        var info = vl.GameManager.getUserInfo();
        var scene = engine.Scene.create();
        var layer = engine.LayerColor.create(SKY);
        scene.addChild(layer);
        layer.addChild(makeFloor(size));

        // The runner, an armature that runs on the spot on the third column, three tiles high. Its
        // legs hang from 9 units under its origin and are 18 long: at scale 3 its feet reach 81
        // points down, onto the floor's top.
        var tile = size.width / FLOOR_HEIGHTS.length;
        makeRunner(layer, tile * 2.5, tile * 3 + 81);

        layer.addChild(label('VORLAP RUNNER', 56, size.width * 0.5, size.height * 0.85));

        var coin = engine.Sprite.create('res/title/coin.png');
        coin.setPosition(40, size.height - 40);
        layer.addChild(coin);
        var coins = label('' + info.getTotalCoin(), 28, 110, size.height - 40);
        layer.addChild(coins);
        var gem = engine.Sprite.create('res/title/gem.png');
        gem.setPosition(40, size.height - 84);
        layer.addChild(gem);
        layer.addChild(label('' + info.getTotalGem(), 28, 110, size.height - 84));

        var play = engine.MenuItemImage.create('res/title/button.png', 'res/title/button_pressed.png', function () {
            engine.log('title: play tapped');
        });
        play.setPosition(size.width * 0.5, size.height * 0.5);
        play.addChild(label('PLAY', 36, 120, 36));

        var spend = engine.MenuItemImage.create('res/title/button.png', 'res/title/button_pressed.png', function () {
            var have = info.getTotalCoin();
            if (have < PRICE) {
                engine.log('title: ' + have + ' coins are not enough');
                return;
            }
            info.setTotalCoin(have - PRICE);
            vl.GameManager.saveUserInfo(info);
            coins.setString('' + info.getTotalCoin());
            engine.log('title: spent ' + PRICE + ' coins, ' + info.getTotalCoin() + ' left and saved');
        });
        spend.setPosition(size.width * 0.5, size.height * 0.5 - 96);
        spend.addChild(label('SPEND ' + PRICE, 30, 120, 36));

        var menu = engine.Menu.create(play, spend);
        menu.setPosition(0, 0);
        layer.addChild(menu);

        // Keys reach the layer's own script methods once it has a script key handler. Every key the
        // host can send has its method here: a key without one would find the layer class's own
        // method of that name, which takes no argument and so refuses the 1 that each key brings.
        layer.setKeypadEnabled(true);
        layer.registerScriptKeypadHandler();
        var KEYS = {keyEnterClicked: 'enter', keyBackClicked: 'back', keyMenuClicked: 'menu', keyLeftClicked: 'left',
                    keyUpClicked: 'up', keyRightClicked: 'right', keyDownClicked: 'down'};
        Object.keys(KEYS).forEach(function (method) {
            layer[method] = function () { engine.log('title: ' + KEYS[method] + ' pressed'); };
        });

        engine.log('title: ' + info.getTotalCoin() + ' coins and ' + info.getTotalGem() + ' gems');
        return scene;
    }

    return {makeScene: makeScene};
})();
