// The title scene of the sample: a sky, the runner, a label and a menu with a play button.
var title = (function () {
    var SKY = {r: 70, g: 150, b: 230, a: 255};

    function makeScene() {
        var size = engine.Director.getInstance().getWinSize();
        var scene = engine.Scene.create();
        var layer = engine.LayerColor.create(SKY);
        scene.addChild(layer);

        var runner = engine.Sprite.create('res/title/runner.png');
        runner.setPosition(size.width * 0.25, size.height * 0.45);
        runner.setScale(2);
        layer.addChild(runner);
        runner.runAction(engine.Sequence.create(
            engine.MoveBy.create(0.5, {x: 0, y: 24}),
            engine.MoveBy.create(0.5, {x: 0, y: -24})));

        var name = engine.LabelTTF.create('VORLAP RUNNER', 'DejaVuSans', 56);
        name.setPosition(size.width * 0.5, size.height * 0.82);
        layer.addChild(name);

        var play = engine.MenuItemImage.create('res/title/button.png', 'res/title/button_pressed.png', function () {
            engine.log('title: play tapped');
        });
        play.setPosition(size.width * 0.5, size.height * 0.45);
        var playLabel = engine.LabelTTF.create('PLAY', 'DejaVuSans', 36);
        playLabel.setPosition(120, 36);
        play.addChild(playLabel);
        var menu = engine.Menu.create(play);
        menu.setPosition(0, 0);
        layer.addChild(menu);

        // Keys reach the layer's own script methods once it has a script key handler.
        layer.setKeypadEnabled(true);
        layer.registerScriptKeypadHandler();
        layer.keyEnterClicked = function () { engine.log('title: enter pressed'); };
        layer.keyBackClicked = function () { engine.log('title: back pressed'); };

        engine.log('title: scene of ' + size.width + 'x' + size.height + ' points built');
        return scene;
    }

    return {makeScene: makeScene};
})();
